-- base
-- Deletes a head; a bank statement's items go with it (BNKSUM_AD).
CREATE PROCEDURE BNKSUM_DELETE (
    ID INTEGER)
AS
BEGIN
    DELETE FROM BNKSUM WHERE ID = :ID;
END
