-- base
-- Deletes a charge rule of a unit; the lines already built from it stay.
CREATE PROCEDURE ALB_ELOIR_DELETE (ID INTEGER)
AS
BEGIN
    DELETE FROM ALB_ELOIR WHERE ID = :ID;
END
