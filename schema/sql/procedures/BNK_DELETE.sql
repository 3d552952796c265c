-- base
-- Deletes a bank item; BNK_AD removes its ledger line and settlement entry.
CREATE PROCEDURE BNK_DELETE (
    ID INTEGER)
AS
BEGIN
    DELETE FROM BNK WHERE ID = :ID;
END
