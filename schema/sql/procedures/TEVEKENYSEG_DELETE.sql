-- base
-- An activity that partners carry stays.
CREATE PROCEDURE TEVEKENYSEG_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM PARTNEREK WHERE TEVEKENYSEG = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, partnerek tevékenységeként szerepel!';
    DELETE FROM TEVEKENYSEG WHERE ID = :ID;
END
