-- base
-- Reverses an outgoing invoice (its ID in HBBIZSZAM; BIZSZAM and SZAMLASZAM are not read): a
-- new head with the next number of the year's range, its invoice number and the negated
-- amounts, and a copy of every item with the negated quantity and the storno's remark; both
-- heads are marked. The storno's own settlement entry (written by the head's trigger) cancels
-- the reversed invoice's in its group; payments settled against that invoice keep theirs.
-- Without a typed document date the storno is dated with its completion date.
-- The range row is locked before anything else is written: a second saver waits there.
CREATE PROCEDURE KISZLA_STORNO (
    THAZID Integer, EV Integer, BIZSZAM Integer, HBBIZSZAM Integer, SZAMLASZAM Varchar(20),
    BIZDATUM Date, SZLAKELT Date, SZLATELJ Date, FIZHAT Date, FM Smallint, NAP Integer,
    MGJ Varchar(50))
RETURNS (
    NEWID Integer)
AS
DECLARE VARIABLE HB INTEGER;
DECLARE VARIABLE HB_BIZ INTEGER;
DECLARE VARIABLE SZLASZAM VARCHAR(20);
DECLARE VARIABLE R_THAZ INTEGER;
DECLARE VARIABLE R_EV INTEGER;
DECLARE VARIABLE R_ID INTEGER;
DECLARE VARIABLE PARTNERID INTEGER;
DECLARE VARIABLE FKVTIP SMALLINT;
DECLARE VARIABLE BNK INTEGER;
DECLARE VARIABLE NETTOFT DOUBLE PRECISION;
DECLARE VARIABLE AFAFT DOUBLE PRECISION;
DECLARE VARIABLE BRUTTOFT DOUBLE PRECISION;
BEGIN
    SELECT B.CURRENTID FROM BIZS B WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'K' AND B.PRECODE = 'K' WITH LOCK INTO :NEWID; -- since 1105
    HB = GEN_ID(KISZLA_ID_GEN, 1);
    NEWID = NULL;
    UPDATE BIZS B SET B.CURRENTID = COALESCE(B.CURRENTID, 0) + 1 WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'K' AND B.PRECODE = 'K' RETURNING B.CURRENTID INTO :NEWID; -- since 1030
    SZLASZAM = CAST(NEWID AS VARCHAR(11));
    SZLASZAM = 'K-' || IIF(CHAR_LENGTH(SZLASZAM) < 6, LPAD(SZLASZAM, 6, '0'), SZLASZAM) || '/' || EV;
    SELECT F.BIZSZAM, F.THAZID, F.PARTNERID, F.FKVTIP, F.BNK, F.NETTOFT, F.AFAFT, F.BRUTTOFT
        , F.EV, F.ID -- since 1031
    FROM KISZLAF F
    WHERE F.THAZID = :THAZID
        AND F.ID = :HBBIZSZAM -- since 1031
        AND F.BIZSZAM = :HBBIZSZAM -- base only
    INTO :HB_BIZ, :R_THAZ, :PARTNERID, :FKVTIP, :BNK, :NETTOFT, :AFAFT, :BRUTTOFT
        , :R_EV, :R_ID -- since 1031
    ;

    INSERT INTO KISZLAF (
        EV, ID, HBID, -- since 1031
        THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, BIZDATUM, SZLAKELT, SZLATELJ, FIZHAT, FM,
        NAP, MGJ, PARTNERID, FKVTIP, BNK, NETTOFT, AFAFT, BRUTTOFT, STORNO, PONTID, KONYVELT,
        FKVBIZ, PRN, LEZART, STORNOZVA, MPS)
    VALUES (
        :EV, :HB, :R_ID, -- since 1031
        :R_THAZ, :NEWID, :HB_BIZ, :SZLASZAM, COALESCE(:BIZDATUM, :SZLATELJ), :SZLAKELT,
        :SZLATELJ, :FIZHAT, :FM, :NAP, :MGJ, :PARTNERID, :FKVTIP, :BNK, -:NETTOFT, -:AFAFT,
        -:BRUTTOFT, 1, 0, 0, 0, 0, 0, 0, 'K');

    INSERT INTO KISZLAT (
        EV, -- since 1031
        KTGH, -- since 1037
        AFAJEL, -- since 1085
        THAZID, BIZSZAM, TETEL, JOGCIMID, AFAID, AFAKULCS, AR, DB, SZT, SOR1, SOR2, ME, SZJ,
        MGJ, FKVTIP, ID, KARTONID)
    SELECT
        :EV, -- since 1031
        T.KTGH, -- since 1037
        T.AFAJEL, -- since 1085
        :R_THAZ, :NEWID, T.TETEL, T.JOGCIMID, T.AFAID, T.AFAKULCS, T.AR, -T.DB, T.SZT, T.SOR1,
        T.SOR2, T.ME, T.SZJ, :MGJ, T.FKVTIP, GEN_ID(KISZLAT_ID_GEN, 1), 0
    FROM KISZLAT T
    WHERE T.THAZID = :R_THAZ AND T.BIZSZAM = :HB_BIZ
        AND T.EV = :R_EV -- since 1031
    ORDER BY T.TETEL;

    UPDATE KISZLAF F SET F.STORNO = 1
    WHERE F.THAZID = :R_THAZ AND F.BIZSZAM = :NEWID
        AND F.EV = :EV -- since 1031
    ;
    UPDATE KISZLAF F SET F.STORNOZVA = 1
    WHERE F.THAZID = :R_THAZ AND F.BIZSZAM = :HB_BIZ
        AND F.EV = :R_EV -- since 1031
    ;
END
