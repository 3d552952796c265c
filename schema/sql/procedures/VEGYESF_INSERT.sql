-- base
-- Saves a mixed-voucher head. A new head (no head has the given ID; callers pass 0) takes the
-- next number of the year's voucher range inside the caller's transaction, with zero totals,
-- unposted. A change keeps the number, year, totals and posting state; a new date reaches the
-- items' ledger lines and settlement entries, which carry the voucher's date.
CREATE PROCEDURE VEGYESF_INSERT (
    Thazid integer, ev integer, ID INTEGER, FKVTIP SMALLINT, VBDAT DATE, NJ VARCHAR(1),
    MEGJ VARCHAR(100), JC SMALLINT)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE REGI DATE;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM VEGYESF F WHERE F.THAZID = :THAZID
            AND F.EV = :EV -- since 1031
            AND F.ID = :ID)) THEN
    BEGIN
        NEWID = GEN_ID(VEGYESF_ID_GEN, 1); -- base only
        NEWID = NULL; -- since 1030
        UPDATE BIZS B SET B.CURRENTID = COALESCE(B.CURRENTID, 0) + 1 WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'V' AND B.PRECODE = 'V' RETURNING B.CURRENTID INTO :NEWID; -- since 1030
        INSERT INTO VEGYESF (
            EV, -- since 1031
            THAZID, ID, FKVTIP, VBDAT, TARTOZIK, KOVETEL, KONYVELT, NJ, JC, FKVBIZ, MEGJ)
        VALUES (
            :EV, -- since 1031
            :THAZID, :NEWID, :FKVTIP, :VBDAT, 0, 0, 0, :NJ, :JC, 0, :MEGJ);
    END
    ELSE
    BEGIN
        NEWID = ID;
        REGI = NULL;
        SELECT F.VBDAT FROM VEGYESF F WHERE F.THAZID = :THAZID AND F.ID = :ID
            AND F.EV = :EV -- since 1031
        INTO :REGI;
        UPDATE VEGYESF F SET F.FKVTIP = :FKVTIP, F.VBDAT = :VBDAT, F.NJ = :NJ, F.MEGJ = :MEGJ,
            F.JC = :JC
        WHERE F.THAZID = :THAZID AND F.ID = :ID
            AND F.EV = :EV -- since 1031
        ;
        IF (REGI IS DISTINCT FROM VBDAT) THEN
            UPDATE VEGYEST T SET T.TETEL = T.TETEL
            WHERE T.THAZID = :THAZID AND T.PARENTID = :ID
                AND T.EV = :EV -- since 1031
            ;
    END
END
