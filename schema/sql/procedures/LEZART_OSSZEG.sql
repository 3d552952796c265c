-- The amount a rewrite of a row of the condominium dated DATUM stores in place of the stored
-- REGI. In a year that ZARAS holds closed, a new amount no farther from the stored one than
-- the rounding to the fillér moves an amount (half a fillér, to a tenth of one) is the stored
-- one: the rules that wrote the closed years did not round, today's do, and a closed year
-- keeps what it was closed with. Any other amount, and any in an open year, is the new one.
CREATE PROCEDURE LEZART_OSSZEG (
    THAZID INTEGER, DATUM DATE, REGI DOUBLE PRECISION, UJ DOUBLE PRECISION)
RETURNS (
    OSSZEG DOUBLE PRECISION)
AS
BEGIN
    OSSZEG = UJ;
    IF (UJ IS NULL OR REGI IS NULL OR UJ = REGI) THEN
        EXIT;
    IF (KEREKIT(ABS(UJ - REGI), 3) > 0.005) THEN
        EXIT;
    IF (EXISTS (SELECT 1 FROM ZARAS Z
                WHERE Z.THAZ_ID = :THAZID AND Z.ZEV = EXTRACT(YEAR FROM :DATUM))) THEN
        OSSZEG = REGI;
END
