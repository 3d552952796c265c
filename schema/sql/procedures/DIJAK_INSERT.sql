-- base
-- A service fee from TOL on. A price that readings of the condominium already carry in the
-- period (up to today for the open period) cannot change; the prices serve every
-- condominium, but only the one being worked in is asked. The new period closes the latest
-- period of the fee type that starts before it.
CREATE PROCEDURE DIJAK_INSERT (
    ID INTEGER, KOD INTEGER, MEEGYSEG VARCHAR(20), AR DOUBLE PRECISION, TOL DATE, IG DATE,
    THAZID INTEGER)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE VEGE DATE;
DECLARE VARIABLE ELOZO DATE;
BEGIN
    VEGE = COALESCE(IG, CURRENT_DATE);
    IF (EXISTS (SELECT 1 FROM THAZ_ORAK_ALLAS
                WHERE THAZID = :THAZID AND DIJID = :KOD
                  AND LEOLV_DATE BETWEEN :TOL AND :VEGE AND EGYSEGAR <> :AR)
        OR EXISTS (SELECT 1 FROM ALB_ORAK_ALLAS
                   WHERE THAZID = :THAZID AND DIJID = :KOD
                     AND LEOLV_DATE BETWEEN :TOL AND :VEGE AND EGYSEGAR <> :AR)) THEN
        EXCEPTION DIJ_UPD_ERR;

    IF (NOT EXISTS (SELECT 1 FROM DIJAK WHERE ID = :ID)) THEN
    BEGIN
        NEWID = GEN_ID(DIJAK_ID_GEN, 1);
        INSERT INTO DIJAK (ID, KOD, MEEGYSEG, AR, TOL, IG)
        VALUES (:NEWID, :KOD, :MEEGYSEG, :AR, :TOL, :IG);
    END
    ELSE
    BEGIN
        NEWID = ID;
        UPDATE DIJAK SET KOD = :KOD, MEEGYSEG = :MEEGYSEG, AR = :AR, TOL = :TOL, IG = :IG
        WHERE ID = :ID;
    END

    SELECT MAX(TOL) FROM DIJAK WHERE KOD = :KOD AND TOL < :TOL INTO :ELOZO;
    IF (ELOZO IS NOT NULL) THEN
        UPDATE DIJAK SET IG = DATEADD(-1 DAY TO :TOL) WHERE KOD = :KOD AND TOL = :ELOZO;
END
