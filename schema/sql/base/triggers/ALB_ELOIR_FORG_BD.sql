-- An older trigger of the base database that an upgrade step drops.
CREATE TRIGGER ALB_ELOIR_FORG_BD FOR ALB_ELOIR_FORG ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
    EXCEPTION PENDING_OBJECT 'Még nem készült el: ALB_ELOIR_FORG_BD';
END
