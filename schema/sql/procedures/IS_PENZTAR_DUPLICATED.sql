-- base
-- Names are unique within a condominium among its cash desks and bank accounts alike.
CREATE PROCEDURE IS_PENZTAR_DUPLICATED (ID INTEGER, THAZID INTEGER, NEV VARCHAR(50))
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM SAJAT_BANKOK WHERE THAZID = :THAZID AND ID <> COALESCE(:ID, 0)
                AND UPPER(NEV) = UPPER(:NEV))) THEN
        EXCEPTION DUPLIKACIO;
END
