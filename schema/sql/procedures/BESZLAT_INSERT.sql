-- base
-- Saves an incoming invoice item: a new one (id from the generator) when no item has the
-- given id, else every column of that item (an empty KARTONID keeps the item's ledger line,
-- so a change never leaves a second one). Its triggers write the ledger line and the head's
-- totals.
CREATE PROCEDURE BESZLAT_INSERT (
    THAZID INTEGER, EV INTEGER, BIZSZAM INTEGER, TETEL INTEGER, JOGCIMID INTEGER,
    AFAID INTEGER, AFAKULCS FLOAT, NETTOFT DOUBLE PRECISION, AFAFT DOUBLE PRECISION,
    BRUTTOFT DOUBLE PRECISION, MGJ VARCHAR(50), ID INTEGER, KARTONID INTEGER, KTGH INTEGER,
    MSZ INTEGER, MENNYISEG DOUBLE PRECISION, ME VARCHAR(20), EGYSEGAR DOUBLE PRECISION,
    KOMPENZACIO DOUBLE PRECISION, AFAJEL VARCHAR(2))
RETURNS (
    NEWID INTEGER)
AS
BEGIN
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM BESZLAT T WHERE T.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE BESZLAT T SET
            T.THAZID = :THAZID, T.EV = :EV, -- since 1031
            T.KTGH = :KTGH, T.MSZ = :MSZ, -- since 1037
            T.MENNYISEG = :MENNYISEG, T.ME = :ME, T.EGYSEGAR = :EGYSEGAR, -- since 1070
            T.KOMPENZACIO = :KOMPENZACIO, -- since 1070
            T.AFAJEL = :AFAJEL, -- since 1085
            T.BIZSZAM = :BIZSZAM, T.TETEL = :TETEL, T.JOGCIMID = :JOGCIMID, T.AFAID = :AFAID,
            T.AFAKULCS = :AFAKULCS, T.NETTOFT = :NETTOFT, T.AFAFT = :AFAFT,
            T.BRUTTOFT = :BRUTTOFT, T.MGJ = :MGJ,
            T.KARTONID = COALESCE(NULLIF(:KARTONID, 0), T.KARTONID)
        WHERE T.ID = :NEWID;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(BESZLAT_ID_GEN, 1);
        INSERT INTO BESZLAT (
            THAZID, EV, -- since 1031
            KTGH, MSZ, -- since 1037
            MENNYISEG, ME, EGYSEGAR, KOMPENZACIO, -- since 1070
            AFAJEL, -- since 1085
            BIZSZAM, TETEL, JOGCIMID, AFAID, AFAKULCS, NETTOFT, AFAFT, BRUTTOFT, MGJ, ID,
            KARTONID)
        VALUES (
            :THAZID, :EV, -- since 1031
            :KTGH, :MSZ, -- since 1037
            :MENNYISEG, :ME, :EGYSEGAR, :KOMPENZACIO, -- since 1070
            :AFAJEL, -- since 1085
            :BIZSZAM, :TETEL, :JOGCIMID, :AFAID, :AFAKULCS, :NETTOFT, :AFAFT, :BRUTTOFT, :MGJ,
            :NEWID, :KARTONID);
    END
END
