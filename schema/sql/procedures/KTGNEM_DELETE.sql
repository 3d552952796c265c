-- base
-- The trigger KTGNEM_BD refuses a cost type that is still named.
CREATE PROCEDURE KTGNEM_DELETE (ID INTEGER)
AS
BEGIN
    DELETE FROM KTGNEM WHERE ID = :ID;
END
