-- base
-- Saves an outgoing invoice head. A new head takes the next number of the year's outgoing
-- range inside the caller's transaction (the range row stays locked until it ends) and the
-- invoice number made of it; its base is itself. On a change the caller passes the base
-- invoice's ID in HBBIZSZAM, which becomes that invoice's number here. The totals of a head
-- with items stay the sums of its items, whatever the caller passes. Until it is posted the
-- head's document date is its completion date, so its items' ledger lines always carry a date.
-- The range row is locked before anything else is written: a second saver waits there.
CREATE PROCEDURE KISZLAF_INSERT (
    BIZSZAM INTEGER, HBBIZSZAM INTEGER, SZAMLASZAM VARCHAR(20), SZLAKELT DATE, SZLATELJ DATE,
    FIZHAT DATE, FM SMALLINT, PARTNERID INTEGER, NETTOFT DOUBLE PRECISION,
    AFAFT DOUBLE PRECISION, BRUTTOFT DOUBLE PRECISION, MGJ VARCHAR(50), PONTID INTEGER,
    THAZID INTEGER, FKVTIP SMALLINT, STORNO SMALLINT, STORNOZVA SMALLINT, NAP INTEGER,
    BNK INTEGER, EV INTEGER)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE HB INTEGER;
DECLARE VARIABLE SZLASZAM VARCHAR(20);
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM KISZLAF F WHERE F.THAZID = :THAZID
            AND F.EV = :EV -- since 1031
            AND F.BIZSZAM = :BIZSZAM)) THEN
    BEGIN
        SELECT B.CURRENTID FROM BIZS B WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'K' AND B.PRECODE = 'K' WITH LOCK INTO :NEWID; -- since 1105
        HB = GEN_ID(KISZLA_ID_GEN, 1);
        NEWID = NULL;
        UPDATE BIZS B SET B.CURRENTID = COALESCE(B.CURRENTID, 0) + 1 WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'K' AND B.PRECODE = 'K' RETURNING B.CURRENTID INTO :NEWID; -- since 1030
        SZLASZAM = CAST(NEWID AS VARCHAR(11));
        SZLASZAM = 'K-' || IIF(CHAR_LENGTH(SZLASZAM) < 6, LPAD(SZLASZAM, 6, '0'), SZLASZAM) || '/' || EV;
        INSERT INTO KISZLAF (
            EV, ID, HBID, -- since 1031
            THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, BIZDATUM, SZLAKELT, SZLATELJ, FIZHAT, FM,
            PARTNERID, NETTOFT, AFAFT, BRUTTOFT, MGJ, FKVTIP, STORNO, STORNOZVA, NAP, PONTID,
            BNK, MPS, KONYVELT, FKVBIZ, LEZART, PRN)
        VALUES (
            :EV, :HB, :HB, -- since 1031
            :THAZID, :NEWID, :NEWID, :SZLASZAM, :SZLATELJ, :SZLAKELT, :SZLATELJ, :FIZHAT, :FM,
            :PARTNERID, :NETTOFT, :AFAFT, :BRUTTOFT, :MGJ, :FKVTIP, :STORNO, :STORNOZVA, :NAP,
            :PONTID, :BNK, 'K', 0, 0, 0, 0);
    END
    ELSE
    BEGIN
        NEWID = BIZSZAM;
        HB = HBBIZSZAM; -- base only
        HB = NULL; -- since 1031
        SELECT FIRST 1 F.BIZSZAM FROM KISZLAF F WHERE F.THAZID = :THAZID AND F.ID = :HBBIZSZAM INTO :HB; -- since 1031
        SZLASZAM = CAST(NEWID AS VARCHAR(11));
        SZLASZAM = 'K-' || IIF(CHAR_LENGTH(SZLASZAM) < 6, LPAD(SZLASZAM, 6, '0'), SZLASZAM) || '/' || EV;
        UPDATE KISZLAF F SET
            F.EV = :EV, -- since 1031
            F.HBBIZSZAM = COALESCE(:HB, F.HBBIZSZAM), F.SZAMLASZAM = :SZLASZAM,
            F.SZLAKELT = :SZLAKELT, F.SZLATELJ = :SZLATELJ, F.FIZHAT = :FIZHAT, F.FM = :FM,
            F.PARTNERID = :PARTNERID,
            F.NETTOFT = COALESCE((SELECT SUM(T.NETTOFT) FROM KISZLAT T WHERE T.THAZID = F.THAZID AND T.EV = F.EV AND T.BIZSZAM = F.BIZSZAM), :NETTOFT), -- since 1031
            F.AFAFT = COALESCE((SELECT SUM(T.AFAFT) FROM KISZLAT T WHERE T.THAZID = F.THAZID AND T.EV = F.EV AND T.BIZSZAM = F.BIZSZAM), :AFAFT), -- since 1031
            F.BRUTTOFT = COALESCE((SELECT SUM(T.BRUTTOFT) FROM KISZLAT T WHERE T.THAZID = F.THAZID AND T.EV = F.EV AND T.BIZSZAM = F.BIZSZAM), :BRUTTOFT), -- since 1031
            F.NETTOFT = :NETTOFT, F.AFAFT = :AFAFT, F.BRUTTOFT = :BRUTTOFT, -- base only
            F.MGJ = :MGJ, F.THAZID = :THAZID, F.FKVTIP = :FKVTIP,
            F.STORNO = :STORNO, F.STORNOZVA = :STORNOZVA, F.NAP = :NAP,
            F.PONTID = COALESCE(NULLIF(:PONTID, 0), F.PONTID), F.BNK = :BNK, F.MPS = 'K',
            F.BIZDATUM = IIF(COALESCE(F.KONYVELT, 0) = 0, :SZLATELJ, F.BIZDATUM)
        WHERE F.THAZID = :THAZID
            AND F.EV = :EV -- since 1031
            AND F.BIZSZAM = :NEWID;
    END
END
