-- base
-- An account number belongs to one account, whichever condominium holds it.
CREATE PROCEDURE IS_SAJATBANKOK_DUPLICATED (BANKSZAM VARCHAR(24), ID INTEGER)
AS
BEGIN
    IF (TRIM(COALESCE(BANKSZAM, '')) <> '' AND EXISTS (
            SELECT 1 FROM SAJAT_BANKOK WHERE ID <> COALESCE(:ID, 0) AND BANKID IS NOT NULL
            AND UPPER(BANKSZAM) = UPPER(:BANKSZAM))) THEN
        EXCEPTION DUPLIKACIO 'Ilyen számlaszámú bankszámla már van!';
END
