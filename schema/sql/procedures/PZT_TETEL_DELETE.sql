-- base
-- Deletes one item of a cash voucher of several items. In the voucher with the latest number
-- of its range the item goes and the later items close the gap (the number stays taken);
-- in any other voucher every item is voided ("Rontott"): out of the day's totals, without
-- ledger lines and settlement entries. Then the day's totals and the desk's later days.
CREATE PROCEDURE PZT_TETEL_DELETE (
    ID INTEGER, TETEL SMALLINT, EV INTEGER, THAZID INTEGER)
AS
DECLARE VARIABLE PZTID INTEGER;
DECLARE VARIABLE PBIZ INTEGER;
DECLARE VARIABLE T SMALLINT;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE PRE VARCHAR(2);
DECLARE VARIABLE CUR INTEGER;
DECLARE VARIABLE BANKID INTEGER;
DECLARE VARIABLE NAP DATE;
DECLARE VARIABLE RID INTEGER;
DECLARE VARIABLE KARTONID INTEGER;
DECLARE VARIABLE PONTID INTEGER;
DECLARE VARIABLE RES INTEGER;
DECLARE VARIABLE ST DOUBLE PRECISION;
DECLARE VARIABLE SK DOUBLE PRECISION;
BEGIN
    SELECT P.PZTID, P.PBIZ, P.TETEL, P.TKJEL FROM PZT P WHERE P.ID = :ID
    INTO :PZTID, :PBIZ, :T, :TK;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    /* The range is the cash day's condominium's. */
    SELECT S.THAZID, S.BANKID, S.BANKNAP FROM BNKSUM S WHERE S.ID = :PZTID
    INTO :THAZID, :BANKID, :NAP;
    PRE = 'P' || CASE WHEN TK = 'T' THEN 'B' ELSE 'K' END;
    CUR = NULL;
    SELECT B.CURRENTID FROM BIZS B WHERE B.EV = :EV AND B.THAZID = :THAZID AND B.TIPUS = 'P' AND B.PRECODE = :PRE INTO :CUR; -- since 1030
    IF (CUR IS NOT NULL AND CUR = PBIZ) THEN
    BEGIN
        /* PZT_AD takes the ledger line and the settlement entry; the renumbered items
           rewrite theirs with their new references (PZT_AU). */
        DELETE FROM PZT P WHERE P.ID = :ID;
        FOR SELECT P.ID FROM PZT P
            WHERE P.PZTID = :PZTID AND P.PBIZ = :PBIZ AND P.TKJEL = :TK AND P.TETEL > :T
            ORDER BY P.TETEL
            INTO :RID
        DO
        BEGIN
            UPDATE PZT P SET P.TETEL = :T WHERE P.ID = :RID;
            T = T + 1;
        END
    END
    ELSE
    BEGIN
        /* PZT_AU leaves voided rows alone, so the ledger lines and the settlement entries
           are removed here. */
        FOR SELECT P.ID, P.KARTONID, P.PONTID FROM PZT P
            WHERE P.PZTID = :PZTID AND P.PBIZ = :PBIZ AND P.TKJEL = :TK
            INTO :RID, :KARTONID, :PONTID
        DO
        BEGIN
            UPDATE PZT P SET
                P.SZLAEV = COALESCE(P.SZLAEV, 0), -- since 1031
                P.STORNO = 1
            WHERE P.ID = :RID;
            IF (COALESCE(PONTID, 0) > 0
                    AND EXISTS (SELECT 1 FROM PONT Q WHERE Q.ID = :PONTID AND Q.NJ = 'P')) THEN
                EXECUTE PROCEDURE PONT_DELETE(:PONTID) RETURNING_VALUES :RES;
            EXECUTE PROCEDURE KARTON_DELETE(:KARTONID);
        END
    END
    EXECUTE PROCEDURE PZTSUMT(:PZTID) RETURNING_VALUES :ST, :SK;
    UPDATE BNKSUM S SET S.TARTOZIK = :ST, S.KOVETEL = :SK,
        S.ZARO = COALESCE(S.NYITO, 0) + :ST - :SK
    WHERE S.ID = :PZTID;
    EXECUTE PROCEDURE PZTSUMCHECK(:NAP, :BANKID, :THAZID);
END
