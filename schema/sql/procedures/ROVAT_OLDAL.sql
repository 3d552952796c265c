-- The journal-ledger row a single-entry line of side TK belongs on: the row itself when it is
-- of that side (or unknown), else its counter row when that one is (money out of the bank
-- goes on the bank's decrease row, not on its increase row), else the row itself. NFK is the
-- column of the row returned.
CREATE PROCEDURE ROVAT_OLDAL (FKV INTEGER, TK VARCHAR(1))
RETURNS (ROVATID INTEGER, NFK INTEGER)
AS
DECLARE VARIABLE OLDAL VARCHAR(1);
DECLARE VARIABLE ELLEN INTEGER;
BEGIN
    ROVATID = FKV;
    NFK = NULL;
    OLDAL = NULL;
    ELLEN = NULL;
    SELECT R.NFK, R.TK, R.ELLENROVAT FROM ROVAT R WHERE R.ID = :FKV
    INTO :NFK, :OLDAL, :ELLEN;
    IF (OLDAL IS NOT NULL AND OLDAL <> TK AND COALESCE(ELLEN, 0) > 0) THEN
        SELECT C.ID, C.NFK FROM ROVAT C WHERE C.ID = :ELLEN AND C.TK = :TK
        INTO :ROVATID, :NFK;
END
