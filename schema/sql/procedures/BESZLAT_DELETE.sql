-- base
-- Deletes one invoice item; its triggers take its ledger line and correct the head's totals.
CREATE PROCEDURE BESZLAT_DELETE (
    ID INTEGER)
AS
BEGIN
    DELETE FROM BESZLAT T WHERE T.ID = :ID;
END
