-- No charge line is built, changed or removed in a closed year; an update that keeps what
-- the line charges (condominium, date, owner, title, amount) passes.
-- A closed year's amount that the rules give again rounded to the fillér stays as stored.
CREATE TRIGGER ALB_ELOIR_FORG_LEZART FOR ALB_ELOIR_FORG ACTIVE
    BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING) THEN
    BEGIN
        EXECUTE PROCEDURE LEZART_OSSZEG(OLD.THAZID, OLD.ELOIRDAT, OLD.OSSZEG, NEW.OSSZEG) -- since 1107
            RETURNING_VALUES NEW.OSSZEG; -- since 1107
        IF (NEW.THAZID IS NOT DISTINCT FROM OLD.THAZID
                AND NEW.ELOIRDAT IS NOT DISTINCT FROM OLD.ELOIRDAT
                AND NEW.ALB_ID IS NOT DISTINCT FROM OLD.ALB_ID
                AND NEW.LAKOID IS NOT DISTINCT FROM OLD.LAKOID
                AND NEW.JOGCIMID IS NOT DISTINCT FROM OLD.JOGCIMID
                AND NEW.OSSZEG IS NOT DISTINCT FROM OLD.OSSZEG) THEN
            EXIT;
    END
    /* OLD is empty on insert and NEW on delete: the check lets a row without a date pass. */
    EXECUTE PROCEDURE LEZART_EV_CHECK(OLD.THAZID, OLD.ELOIRDAT);
    EXECUTE PROCEDURE LEZART_EV_CHECK(NEW.THAZID, NEW.ELOIRDAT);
END
