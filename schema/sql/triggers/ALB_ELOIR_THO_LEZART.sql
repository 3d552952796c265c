-- No month of charges is built, changed, posted or removed in a closed year; an update
-- that changes none of the month's own values passes.
-- A closed year's amount that the rules give again rounded to the fillér stays as stored.
CREATE TRIGGER ALB_ELOIR_THO_LEZART FOR ALB_ELOIR_THO ACTIVE
    BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING) THEN
    BEGIN
        EXECUTE PROCEDURE LEZART_OSSZEG(OLD.THAZID, OLD.ELOIRDAT, OLD.ELOIRFT, NEW.ELOIRFT) -- since 1107
            RETURNING_VALUES NEW.ELOIRFT; -- since 1107
        IF (NEW.THAZID IS NOT DISTINCT FROM OLD.THAZID
                AND NEW.THO IS NOT DISTINCT FROM OLD.THO
                AND NEW.ELOIRDAT IS NOT DISTINCT FROM OLD.ELOIRDAT
                AND NEW.FIZHAT IS NOT DISTINCT FROM OLD.FIZHAT
                AND NEW.ELOIRFT IS NOT DISTINCT FROM OLD.ELOIRFT
                AND NEW.KONYVELT IS NOT DISTINCT FROM OLD.KONYVELT) THEN
            EXIT;
    END
    /* OLD is empty on insert and NEW on delete: the check lets a row without a date pass. */
    EXECUTE PROCEDURE LEZART_EV_CHECK(OLD.THAZID, OLD.ELOIRDAT);
    EXECUTE PROCEDURE LEZART_EV_CHECK(NEW.THAZID, NEW.ELOIRDAT);
END
