-- No current-account row is written, changed or removed in a closed year. An update that
-- keeps what the row books (condominium, date, amounts, owner, partner, account, title)
-- passes: the data check rewrites the rows of every document from their sources. A
-- closed year's amount that the source gives again rounded to the fillér stays as stored.
CREATE TRIGGER KARTON_LEZART FOR KARTON ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING) THEN
    BEGIN
        EXECUTE PROCEDURE LEZART_OSSZEG(OLD.THAZID, OLD.BIZDATUM, OLD.TFT, NEW.TFT) -- since 1107
            RETURNING_VALUES NEW.TFT; -- since 1107
        EXECUTE PROCEDURE LEZART_OSSZEG(OLD.THAZID, OLD.BIZDATUM, OLD.KFT, NEW.KFT) -- since 1107
            RETURNING_VALUES NEW.KFT; -- since 1107
        IF (NEW.THAZID IS NOT DISTINCT FROM OLD.THAZID
                AND NEW.BIZDATUM IS NOT DISTINCT FROM OLD.BIZDATUM
                AND NEW.TFT IS NOT DISTINCT FROM OLD.TFT
                AND NEW.KFT IS NOT DISTINCT FROM OLD.KFT
                AND NEW.NJ IS NOT DISTINCT FROM OLD.NJ
                AND NEW.ALBID IS NOT DISTINCT FROM OLD.ALBID
                AND NEW.LAKOID IS NOT DISTINCT FROM OLD.LAKOID
                AND NEW.PARTNERID IS NOT DISTINCT FROM OLD.PARTNERID
                AND NEW.BNKID IS NOT DISTINCT FROM OLD.BNKID
                AND NEW.JOGCIMID IS NOT DISTINCT FROM OLD.JOGCIMID) THEN
            EXIT;
    END
    /* OLD is empty on insert and NEW on delete: the check lets a row without a date pass. */
    EXECUTE PROCEDURE LEZART_EV_CHECK(OLD.THAZID, OLD.BIZDATUM);
    EXECUTE PROCEDURE LEZART_EV_CHECK(NEW.THAZID, NEW.BIZDATUM);
END
