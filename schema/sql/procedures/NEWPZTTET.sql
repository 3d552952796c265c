-- base
-- A voucher number or an item number for the cash voucher window. The voucher number is only
-- shown: it is drawn when the item is stored (PZTINSERT). A missing range gives no number.
CREATE PROCEDURE NEWPZTTET (
    BNKID INTEGER, PBIZ INTEGER, TET SMALLINT, KIBE SMALLINT, THAZID INTEGER, EV INTEGER)
RETURNS (
    NEWITEM INTEGER, NEWTET SMALLINT)
AS
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE PRE VARCHAR(2);
BEGIN
    NEWITEM = NULL;
    NEWTET = NULL;
    IF (KIBE = 0) THEN
        TK = 'T';
    ELSE
        TK = 'K';
    PRE = 'P' || CASE WHEN TK = 'T' THEN 'B' ELSE 'K' END;
    IF (COALESCE(PBIZ, 0) = 0) THEN
    BEGIN
        SELECT COALESCE(B.CURRENTID, 0) + 1 FROM BIZS B WHERE B.EV = :EV AND B.THAZID = :THAZID AND B.TIPUS = 'P' AND B.PRECODE = :PRE INTO :NEWITEM; -- since 1030
    END
    ELSE
    BEGIN
        NEWITEM = PBIZ;
        IF (COALESCE(TET, 0) = 0) THEN
            SELECT COALESCE(MAX(P.TETEL), 0) + 1 FROM PZT P
            WHERE P.PZTID = :BNKID AND P.PBIZ = :PBIZ AND P.TKJEL = :TK
            INTO :NEWTET;
        ELSE
            NEWTET = TET;
    END
END
