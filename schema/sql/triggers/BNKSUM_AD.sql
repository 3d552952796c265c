CREATE TRIGGER BNKSUM_AD FOR BNKSUM ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    /* Each item's own delete trigger takes its ledger line and settlement entry along. */
    DELETE FROM BNK WHERE BNKID = OLD.ID;
END
