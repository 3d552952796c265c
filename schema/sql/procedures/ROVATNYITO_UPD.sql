-- Writes the opening value of a journal-ledger row: a line of the condominium's opening
-- document (kind 'N', dated on the start of bookkeeping), in the row's column. A new line
-- when no line has the id ID, else that line is rewritten. FKVBIZ names the opening
-- document the line joins; without such a document a new one is made. The value keeps the
-- sign it was typed with; the line has no side.
CREATE PROCEDURE ROVATNYITO_UPD (
    ID INTEGER, FKVID INTEGER, THAZID INTEGER, FT DOUBLE PRECISION, FKVBIZ INTEGER)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE FKVTIP SMALLINT;
DECLARE VARIABLE KEZD DATE;
DECLARE VARIABLE NFK INTEGER;
DECLARE VARIABLE BIZ INTEGER;
DECLARE VARIABLE SZOVEG VARCHAR(20);
BEGIN
    SELECT T.FKV_TIPUS, T.KEZELES_KEZD FROM THAZ T WHERE T.ID = :THAZID INTO :FKVTIP, :KEZD;
    SELECT R.NFK FROM ROVAT R WHERE R.ID = :FKVID INTO :NFK;
    IF (FKVBIZ IS NOT NULL AND EXISTS (SELECT 1 FROM FKVBIZ B WHERE B.ID = :FKVBIZ)) THEN
        BIZ = FKVBIZ;
    ELSE
    BEGIN
        BIZ = GEN_ID(FKVBIZ_ID_GEN, 1);
        INSERT INTO FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID)
        VALUES (:BIZ, :KEZD, 'N', :THAZID, :FKVTIP, :ID);
    END
    SZOVEG = SUBSTRING(NFK || '/' || EXTRACT(YEAR FROM KEZD) || ' évi nyitó' FROM 1 FOR 20);
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM FKVKARTON F WHERE F.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE FKVKARTON F SET F.FKVID = :FKVID, F.NFK = :NFK, F.FT = :FT, F.FKVBIZ = :BIZ,
            F.BIZSZAM = :NFK, F.TETEL = :FKVID, F.SZOVEG = :SZOVEG, F.DATUM = :KEZD,
            F.NJ = 'N', F.THAZID = :THAZID, F.FKVTIP = :FKVTIP
        WHERE F.ID = :NEWID;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(FKVKARTON_ID_GEN, 1);
        INSERT INTO FKVKARTON (ID, FKVID, NFK, NJ, FT, DATUM, SZOVEG, THAZID, FKVTIP, BIZSZAM,
            TETEL, FKVBIZ)
        VALUES (:NEWID, :FKVID, :NFK, 'N', :FT, :KEZD, :SZOVEG, :THAZID, :FKVTIP, :NFK, :FKVID,
            :BIZ);
    END
END
