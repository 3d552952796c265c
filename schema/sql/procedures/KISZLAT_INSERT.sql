-- base
-- Saves an outgoing invoice item: a new one (id from the generator) when no item has the
-- given id, else every given column of that item (an empty KARTONID keeps the item's ledger
-- line). The amounts are not passed: the item's triggers derive them from quantity, unit
-- price and VAT rate, write the ledger line and the head's totals.
CREATE PROCEDURE KISZLAT_INSERT (
    THAZID INTEGER, EV INTEGER, BIZSZAM INTEGER, TETEL INTEGER, JOGCIMID INTEGER, AFAID INTEGER,
    AFAKULCS FLOAT, AR DOUBLE PRECISION, DB DOUBLE PRECISION, ME VARCHAR(20), SZJ VARCHAR(15),
    MGJ VARCHAR(50), ID INTEGER, KARTONID INTEGER, FKVTIP SMALLINT, SZT INTEGER,
    SOR1 VARCHAR(50), SOR2 VARCHAR(50), KTGH INTEGER, AFAJEL VARChAR(2))
RETURNS (
    NEWID INTEGER)
AS
BEGIN
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM KISZLAT T WHERE T.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE KISZLAT T SET
            T.EV = :EV, -- since 1031
            T.KTGH = :KTGH, -- since 1037
            T.AFAJEL = :AFAJEL, -- since 1085
            T.THAZID = :THAZID, T.BIZSZAM = :BIZSZAM, T.TETEL = :TETEL,
            T.JOGCIMID = :JOGCIMID, T.AFAID = :AFAID, T.AFAKULCS = :AFAKULCS, T.AR = :AR,
            T.DB = :DB, T.ME = :ME, T.SZJ = :SZJ, T.MGJ = :MGJ, T.FKVTIP = :FKVTIP,
            T.SZT = :SZT, T.SOR1 = :SOR1, T.SOR2 = :SOR2,
            T.KARTONID = COALESCE(NULLIF(:KARTONID, 0), T.KARTONID)
        WHERE T.ID = :NEWID;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(KISZLAT_ID_GEN, 1);
        INSERT INTO KISZLAT (
            EV, -- since 1031
            KTGH, -- since 1037
            AFAJEL, -- since 1085
            THAZID, BIZSZAM, TETEL, JOGCIMID, AFAID, AFAKULCS, AR, DB, ME, SZJ, MGJ, ID,
            KARTONID, FKVTIP, SZT, SOR1, SOR2)
        VALUES (
            :EV, -- since 1031
            :KTGH, -- since 1037
            :AFAJEL, -- since 1085
            :THAZID, :BIZSZAM, :TETEL, :JOGCIMID, :AFAID, :AFAKULCS, :AR, :DB, :ME, :SZJ, :MGJ,
            :NEWID, :KARTONID, :FKVTIP, :SZT, :SOR1, :SOR2);
    END
END
