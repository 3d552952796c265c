-- No posting is made or undone in a closed year; an update that keeps what the posting is
-- (condominium, date, journal, document) passes.
CREATE TRIGGER FKVBIZ_LEZART FOR FKVBIZ ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING) THEN
        IF (NEW.THAZID IS NOT DISTINCT FROM OLD.THAZID
                AND NEW.DATUM IS NOT DISTINCT FROM OLD.DATUM
                AND NEW.NJ IS NOT DISTINCT FROM OLD.NJ
                AND NEW.BIZID IS NOT DISTINCT FROM OLD.BIZID) THEN
            EXIT;
    /* OLD is empty on insert and NEW on delete: the check lets a row without a date pass. */
    EXECUTE PROCEDURE LEZART_EV_CHECK(OLD.THAZID, OLD.DATUM);
    EXECUTE PROCEDURE LEZART_EV_CHECK(NEW.THAZID, NEW.DATUM);
END
