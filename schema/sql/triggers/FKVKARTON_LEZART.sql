-- No ledger posting line is written, changed or removed in a closed year; an update that
-- keeps what the line books passes.
-- A closed year's amount that the source gives again rounded to the fillér stays as stored.
CREATE TRIGGER FKVKARTON_LEZART FOR FKVKARTON ACTIVE BEFORE INSERT OR UPDATE OR DELETE
    POSITION 0
AS
BEGIN
    IF (UPDATING) THEN
    BEGIN
        EXECUTE PROCEDURE LEZART_OSSZEG(OLD.THAZID, OLD.DATUM, OLD.FT, NEW.FT) -- since 1107
            RETURNING_VALUES NEW.FT; -- since 1107
        IF (NEW.THAZID IS NOT DISTINCT FROM OLD.THAZID
                AND NEW.DATUM IS NOT DISTINCT FROM OLD.DATUM
                AND NEW.FT IS NOT DISTINCT FROM OLD.FT
                AND NEW.TKJEL IS NOT DISTINCT FROM OLD.TKJEL
                AND NEW.FKVID IS NOT DISTINCT FROM OLD.FKVID
                AND NEW.FKVBIZ IS NOT DISTINCT FROM OLD.FKVBIZ
                AND NEW.NJ IS NOT DISTINCT FROM OLD.NJ) THEN
            EXIT;
    END
    /* OLD is empty on insert and NEW on delete: the check lets a row without a date pass. */
    EXECUTE PROCEDURE LEZART_EV_CHECK(OLD.THAZID, OLD.DATUM);
    EXECUTE PROCEDURE LEZART_EV_CHECK(NEW.THAZID, NEW.DATUM);
END
