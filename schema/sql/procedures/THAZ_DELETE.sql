-- base
-- Removes a condominium; the refusals are those of its delete trigger.
CREATE PROCEDURE THAZ_DELETE (ID INTEGER)
AS
BEGIN
    DELETE FROM THAZ WHERE ID = :ID;
END
