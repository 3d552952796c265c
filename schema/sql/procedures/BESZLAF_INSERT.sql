-- base
-- Saves an incoming invoice head. A new head takes the next number of the year's incoming
-- range inside the caller's transaction (the range row stays locked until it ends, so two
-- savers never share a number); its base is itself. On a change the caller passes the base
-- invoice's ID in HBBIZSZAM, which becomes that invoice's number here; an empty PONTID keeps
-- the head's settlement entry, so a change never starts a second one.
-- The range row is locked before anything else is written: a second saver waits there.
CREATE PROCEDURE BESZLAF_INSERT (
    BIZSZAM INTEGER, HBBIZSZAM INTEGER, SZAMLASZAM VARCHAR(20), BIZDATUM DATE, SZLAKELT DATE,
    SZLATELJ DATE, FIZHAT DATE, PARTNERID INTEGER, NETTOFT DOUBLE PRECISION,
    AFAFT DOUBLE PRECISION, BRUTTOFT DOUBLE PRECISION, MGJ VARCHAR(50), STORNO SMALLINT,
    PONTID INTEGER, THAZID INTEGER, FKVTIP SMALLINT, EV INTEGER)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE HB INTEGER;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM BESZLAF F WHERE F.THAZID = :THAZID
            AND F.EV = :EV -- since 1031
            AND F.BIZSZAM = :BIZSZAM)) THEN
    BEGIN
        SELECT B.CURRENTID FROM BIZS B WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'S' AND B.PRECODE = 'S' WITH LOCK INTO :NEWID; -- since 1105
        HB = GEN_ID(BESZLA_ID_GEN, 1);
        NEWID = NULL;
        UPDATE BIZS B SET B.CURRENTID = COALESCE(B.CURRENTID, 0) + 1 WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'S' AND B.PRECODE = 'S' RETURNING B.CURRENTID INTO :NEWID; -- since 1030
        INSERT INTO BESZLAF (
            EV, ID, HBID, -- since 1031
            THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, BIZDATUM, SZLAKELT, SZLATELJ, FIZHAT,
            PARTNERID, NETTOFT, AFAFT, BRUTTOFT, MGJ, STORNO, PONTID, FKVTIP, MPS, STORNOZVA)
        VALUES (
            :EV, :HB, :HB, -- since 1031
            :THAZID, :NEWID, :NEWID, :SZAMLASZAM, :BIZDATUM, :SZLAKELT, :SZLATELJ, :FIZHAT,
            :PARTNERID, :NETTOFT, :AFAFT, :BRUTTOFT, :MGJ, :STORNO, :PONTID, :FKVTIP, 'B', 0);
    END
    ELSE
    BEGIN
        NEWID = BIZSZAM;
        HB = HBBIZSZAM; -- base only
        HB = NULL; -- since 1031
        SELECT FIRST 1 F.BIZSZAM FROM BESZLAF F WHERE F.THAZID = :THAZID AND F.ID = :HBBIZSZAM INTO :HB; -- since 1031
        UPDATE BESZLAF F SET
            F.EV = :EV, -- since 1031
            F.HBBIZSZAM = COALESCE(:HB, F.HBBIZSZAM), F.SZAMLASZAM = :SZAMLASZAM,
            F.BIZDATUM = :BIZDATUM, F.SZLAKELT = :SZLAKELT, F.SZLATELJ = :SZLATELJ,
            F.FIZHAT = :FIZHAT, F.PARTNERID = :PARTNERID, F.NETTOFT = :NETTOFT,
            F.AFAFT = :AFAFT, F.BRUTTOFT = :BRUTTOFT, F.MGJ = :MGJ, F.STORNO = :STORNO,
            F.THAZID = :THAZID, F.PONTID = COALESCE(NULLIF(:PONTID, 0), F.PONTID),
            F.FKVTIP = :FKVTIP
        WHERE F.THAZID = :THAZID
            AND F.EV = :EV -- since 1031
            AND F.BIZSZAM = :NEWID;
    END
END
