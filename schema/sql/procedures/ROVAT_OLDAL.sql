-- The journal-ledger row a single-entry line of side TK belongs on: the row itself when it is
-- of that side (or unknown), else its counter row when that one is (money out of the bank
-- goes on the bank's decrease row, not on its increase row). A row of the other side without
-- such a counter row keeps the line on its own side with the opposite sign (ELOJEL -1): a
-- journal-ledger column adds its lines whatever their side, so a refund of a revenue or a cost
-- must lower its column. NFK is the column of the row returned, TKJEL the side to write.
CREATE PROCEDURE ROVAT_OLDAL (FKV INTEGER, TK VARCHAR(1))
RETURNS (ROVATID INTEGER, NFK INTEGER, TKJEL VARCHAR(1), ELOJEL SMALLINT)
AS
DECLARE VARIABLE OLDAL VARCHAR(1);
DECLARE VARIABLE ELLEN INTEGER;
DECLARE VARIABLE ELLENID INTEGER;
DECLARE VARIABLE ELLENNFK INTEGER;
BEGIN
    ROVATID = FKV;
    NFK = NULL;
    TKJEL = TK;
    ELOJEL = 1;
    OLDAL = NULL;
    ELLEN = NULL;
    SELECT R.NFK, R.TK, R.ELLENROVAT FROM ROVAT R WHERE R.ID = :FKV
    INTO :NFK, :OLDAL, :ELLEN;
    IF (OLDAL IN ('T', 'K') AND OLDAL <> TK) THEN
    BEGIN
        ELLENID = NULL;
        IF (COALESCE(ELLEN, 0) > 0) THEN
            SELECT C.ID, C.NFK FROM ROVAT C WHERE C.ID = :ELLEN AND C.TK = :TK
            INTO :ELLENID, :ELLENNFK;
        IF (ELLENID IS NOT NULL) THEN
        BEGIN
            ROVATID = ELLENID;
            NFK = ELLENNFK;
        END
        ELSE
        BEGIN
            TKJEL = OLDAL;
            ELOJEL = -1;
        END
    END
END
