-- base
-- Readings of a period carry its price: a period that readings fall into stays. Deleting the
-- latest period opens the one before it again, so the latest period of a fee type is always
-- open.
CREATE PROCEDURE DIJAK_DELETE (ID INTEGER)
AS
DECLARE VARIABLE KOD INTEGER;
DECLARE VARIABLE TOL DATE;
DECLARE VARIABLE IG DATE;
DECLARE VARIABLE ELOZO DATE;
BEGIN
    SELECT KOD, TOL, IG FROM DIJAK WHERE ID = :ID INTO :KOD, :TOL, :IG;
    IF (EXISTS (SELECT 1 FROM THAZ_ORAK_ALLAS
                WHERE DIJID = :KOD AND LEOLV_DATE BETWEEN :TOL AND COALESCE(:IG, CURRENT_DATE))
        OR EXISTS (SELECT 1 FROM ALB_ORAK_ALLAS
                   WHERE DIJID = :KOD AND LEOLV_DATE BETWEEN :TOL AND COALESCE(:IG, CURRENT_DATE)))
    THEN
        EXCEPTION NEM_TOROLHETO 'A szolgáltatási díj nem törölhető, leolvasások tartoznak az időszakához!';
    DELETE FROM DIJAK WHERE ID = :ID;
    IF (IG IS NULL AND NOT EXISTS (SELECT 1 FROM DIJAK WHERE KOD = :KOD AND TOL > :TOL)) THEN
    BEGIN
        SELECT MAX(TOL) FROM DIJAK WHERE KOD = :KOD AND TOL < :TOL INTO :ELOZO;
        IF (ELOZO IS NOT NULL) THEN
            UPDATE DIJAK SET IG = NULL
            WHERE KOD = :KOD AND TOL = :ELOZO AND IG = DATEADD(-1 DAY TO :TOL);
    END
END
