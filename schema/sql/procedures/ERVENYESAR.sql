-- base
-- The unit price of fee type KOD on DATUM and the DIJAK row it comes from: the row whose
-- period TOL..IG holds the day (an empty IG leaves the period open). No row: both empty.
CREATE PROCEDURE ERVENYESAR (
    KOD INTEGER, DATUM DATE)
RETURNS (
    AR DOUBLE PRECISION, ID INTEGER)
AS
BEGIN
    AR = NULL;
    ID = NULL;
    SELECT FIRST 1 D.AR, D.ID FROM DIJAK D
    WHERE D.KOD = :KOD AND D.TOL <= :DATUM
      AND (D.IG IS NULL OR D.IG <= DATE '1899-12-30' OR D.IG >= :DATUM)
    ORDER BY D.TOL DESC, D.ID DESC
    INTO :AR, :ID;
END
