-- base
-- Saves a mixed-voucher item: a new one (id from the generator, callers pass 0) when no item
-- has the given id, else the item keeps its number and takes every other input. An empty
-- PONTID or KARTONID keeps the item's settlement entry or ledger line, so a change never
-- leaves a second one. The item's triggers write its ledger line, settlement entry and the
-- head's totals.
CREATE PROCEDURE VEGYEST_INSERT (
    THAZID INTEGER, EV INTEGER, ID INTEGER, PARENTID INTEGER, TETEL SMALLINT, ALBID INTEGER,
    LAKOID INTEGER, PARTNERID INTEGER, PONTID INTEGER, FT DOUBLE PRECISION, TKJEL VARCHAR(1),
    MEGJ VARCHAR(100), SZLAEV INTEGER, SZLAID INTEGER, JOGCIMID INTEGER, KARTONID INTEGER,
    FKVTIP SMALLINT, FKVID INTEGER, KTGH INTEGER, MSZ INTEGER, MPS VARCHAR(1))
RETURNS (
    NEWID INTEGER)
AS
BEGIN
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM VEGYEST T WHERE T.THAZID = :THAZID
            AND T.EV = :EV -- since 1031
            AND T.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE VEGYEST T SET
            T.SZLAEV = :SZLAEV, -- since 1031
            T.KTGH = :KTGH, T.MSZ = :MSZ, -- since 1058
            T.FKVTIP = :FKVTIP, T.PARENTID = :PARENTID, T.JOGCIMID = :JOGCIMID,
            T.ALBID = :ALBID, T.LAKOID = :LAKOID, T.SZLAID = :SZLAID,
            T.PARTNERID = :PARTNERID, T.PONTID = COALESCE(NULLIF(:PONTID, 0), T.PONTID),
            T.KARTONID = COALESCE(NULLIF(:KARTONID, 0), T.KARTONID), T.FT = :FT,
            T.TKJEL = :TKJEL, T.FKVID = :FKVID, T.MEGJ = :MEGJ, T.MPS = :MPS
        WHERE T.THAZID = :THAZID AND T.ID = :NEWID
            AND T.EV = :EV -- since 1031
        ;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(VEGYEST_ID_GEN, 1);
        INSERT INTO VEGYEST (
            EV, SZLAEV, -- since 1031
            KTGH, MSZ, -- since 1058
            THAZID, ID, PARENTID, TETEL, ALBID, LAKOID, PARTNERID, PONTID, FT, TKJEL, MEGJ,
            SZLAID, JOGCIMID, KARTONID, FKVTIP, FKVID, MPS, STORNO)
        VALUES (
            :EV, :SZLAEV, -- since 1031
            :KTGH, :MSZ, -- since 1058
            :THAZID, :NEWID, :PARENTID, :TETEL, :ALBID, :LAKOID, :PARTNERID, :PONTID, :FT,
            :TKJEL, :MEGJ, :SZLAID, :JOGCIMID, :KARTONID, :FKVTIP, :FKVID, :MPS, 0);
    END
END
