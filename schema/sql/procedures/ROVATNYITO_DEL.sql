-- base
-- Removes one opening line of a journal-ledger row; the opening document goes with its last
-- line, so the next opening value starts a new one.
CREATE PROCEDURE ROVATNYITO_DEL (
    ID INTEGER)
AS
DECLARE VARIABLE BIZ INTEGER;
BEGIN
    BIZ = NULL;
    SELECT F.FKVBIZ FROM FKVKARTON F WHERE F.ID = :ID AND F.NJ = 'N' INTO :BIZ;
    DELETE FROM FKVKARTON F WHERE F.ID = :ID AND F.NJ = 'N';
    IF (BIZ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM FKVKARTON F WHERE F.FKVBIZ = :BIZ)) THEN
        DELETE FROM FKVBIZ B WHERE B.ID = :BIZ AND B.NJ = 'N';
END
