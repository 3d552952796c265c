-- base
-- Deletes one outgoing invoice item; its triggers take its ledger line and correct the head's
-- totals.
CREATE PROCEDURE KISZLAT_DELETE (
    ID INTEGER)
AS
BEGIN
    DELETE FROM KISZLAT T WHERE T.ID = :ID;
END
