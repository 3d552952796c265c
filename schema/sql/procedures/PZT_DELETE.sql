-- base
-- Deletes a one-item cash voucher. Voucher numbers keep no gap: only the voucher with the
-- latest number of its range disappears (the number is given again); any other stays as a
-- voided voucher ("Rontott") with its number and amount, out of the day's totals, without
-- its ledger line and settlement entry. Then the day's totals and the desk's later days.
CREATE PROCEDURE PZT_DELETE (
    ID INTEGER, EV INTEGER, THAZID INTEGER)
AS
DECLARE VARIABLE PZTID INTEGER;
DECLARE VARIABLE PBIZ INTEGER;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE PRE VARCHAR(2);
DECLARE VARIABLE LATEST INTEGER;
DECLARE VARIABLE NAPTHAZ INTEGER;
DECLARE VARIABLE BANKID INTEGER;
DECLARE VARIABLE NAP DATE;
DECLARE VARIABLE KARTONID INTEGER;
DECLARE VARIABLE PONTID INTEGER;
DECLARE VARIABLE RES INTEGER;
DECLARE VARIABLE ST DOUBLE PRECISION;
DECLARE VARIABLE SK DOUBLE PRECISION;
BEGIN
    SELECT P.PZTID, P.PBIZ, P.TKJEL, P.KARTONID, P.PONTID FROM PZT P WHERE P.ID = :ID
    INTO :PZTID, :PBIZ, :TK, :KARTONID, :PONTID;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    SELECT S.THAZID, S.BANKID, S.BANKNAP FROM BNKSUM S WHERE S.ID = :PZTID
    INTO :NAPTHAZ, :BANKID, :NAP;
    PRE = 'P' || CASE WHEN TK = 'T' THEN 'B' ELSE 'K' END;
    /* The number goes back only while it is still the range's latest: a voucher drawn
       meanwhile by another user keeps its number. */
    LATEST = 0;
    UPDATE BIZS B SET B.CURRENTID = B.CURRENTID - 1 WHERE B.EV = :EV AND B.THAZID = :THAZID AND B.TIPUS = 'P' AND B.PRECODE = :PRE AND B.CURRENTID = :PBIZ; -- since 1030
    LATEST = ROW_COUNT; -- since 1030
    IF (LATEST > 0) THEN
    BEGIN
        /* PZT_AD takes the ledger line and the settlement entry. */
        DELETE FROM PZT P WHERE P.ID = :ID;
        /* The number comes back: a later voucher with it must not inherit this payer. */
        IF (NOT EXISTS (SELECT 1 FROM PZT P WHERE P.PZTID = :PZTID AND P.PBIZ = :PBIZ
                AND P.TKJEL = :TK)) THEN
            DELETE FROM PZTNEV N WHERE N.PZTID = :PZTID AND N.PBIZ = :PBIZ AND N.TKJEL = :TK;
    END
    ELSE
    BEGIN
        /* PZT_AU leaves a voided row alone, so the ledger line and the settlement entry are
           removed here. */
        UPDATE PZT P SET
            P.SZLAEV = COALESCE(P.SZLAEV, 0), -- since 1031
            P.STORNO = 1
        WHERE P.ID = :ID;
        IF (COALESCE(PONTID, 0) > 0
                AND EXISTS (SELECT 1 FROM PONT Q WHERE Q.ID = :PONTID AND Q.NJ = 'P')) THEN
            EXECUTE PROCEDURE PONT_DELETE(:PONTID) RETURNING_VALUES :RES;
        EXECUTE PROCEDURE KARTON_DELETE(:KARTONID);
    END
    EXECUTE PROCEDURE PZTSUMT(:PZTID) RETURNING_VALUES :ST, :SK;
    UPDATE BNKSUM S SET S.TARTOZIK = :ST, S.KOVETEL = :SK,
        S.ZARO = COALESCE(S.NYITO, 0) + :ST - :SK
    WHERE S.ID = :PZTID;
    EXECUTE PROCEDURE PZTSUMCHECK(:NAP, :BANKID, :NAPTHAZ);
END
