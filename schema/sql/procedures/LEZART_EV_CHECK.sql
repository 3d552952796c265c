-- The one guard of the closed years: a charge line, current-account row or posting dated in
-- a year that ZARAS holds closed for its condominium is refused with the year named. The
-- ledgers' triggers call it for the row before and after a change; the month build asks it
-- before it starts. A row without a condominium or a date belongs to no year.
CREATE PROCEDURE LEZART_EV_CHECK (
    THAZID INTEGER, DATUM DATE)
AS
DECLARE VARIABLE EV INTEGER;
BEGIN
    IF (THAZID IS NULL OR DATUM IS NULL) THEN
        EXIT;
    EV = EXTRACT(YEAR FROM DATUM);
    IF (EXISTS (SELECT 1 FROM ZARAS Z WHERE Z.THAZ_ID = :THAZID AND Z.ZEV = :EV)) THEN
        EXCEPTION LEZART_EV_ERR 'A(z) ' || EV || '. év le van zárva, az adatai nem '
            || 'módosíthatók. Módosításhoz előbb nyissa fel az Évzárás menüpontban.';
END
