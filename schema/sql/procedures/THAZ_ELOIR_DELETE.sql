-- base
-- Deletes a charge rule of a condominium with the unit charge rules distributed from it,
-- those changed by hand too.
CREATE PROCEDURE THAZ_ELOIR_DELETE (ID INTEGER)
AS
BEGIN
    DELETE FROM ALB_ELOIR WHERE PARENT_ID = :ID;
    DELETE FROM THAZ_ELOIR WHERE ID = :ID;
END
