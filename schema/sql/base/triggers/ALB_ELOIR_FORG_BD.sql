-- An older trigger of the base database that an upgrade step drops: it took the charge
-- line's current-account row with it.
CREATE TRIGGER ALB_ELOIR_FORG_BD FOR ALB_ELOIR_FORG ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
    EXECUTE PROCEDURE KARTON_DELETE(OLD.KARTONID);
END
