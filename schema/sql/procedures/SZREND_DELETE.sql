-- base
CREATE PROCEDURE SZREND_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM SZREND WHERE PARENTID = :ID AND ID <> :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, alszámlái vannak';
    IF (EXISTS (SELECT 1 FROM JOGCIM
                WHERE BNKFKV = :ID OR PZTFKV = :ID OR FKV1 = :ID OR FKV2 = :ID
                   OR FKV3 = :ID OR FKV4 = :ID OR FKV5 = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Jogcímek között';
    IF (EXISTS (SELECT 1 FROM FKVKARTON WHERE FKVTIP = 1 AND FKVID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Főkönyvi kartonban';
    DELETE FROM SZREND WHERE ID = :ID;
END
