-- base
-- A charge line rewritten (the data check updates every line with its own values) rewrites
-- its current-account row in place, as the insert trigger wrote it.
CREATE TRIGGER ALB_ELOIR_FORG_BU FOR ALB_ELOIR_FORG ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    EXECUTE PROCEDURE ALB_ELOIR_FORG_KARTON(NEW.ID, NEW.KARTONID, NEW.THAZID, NEW.ALB_ID,
        NEW.LAKOID, NEW.JOGCIMID, NEW.JOGCIMTIPUS, NEW.SZAMLASZAM, NEW.ELOIRDAT, NEW.FKVTIP,
        NEW.OSSZEG)
        RETURNING_VALUES NEW.KARTONID;
END
