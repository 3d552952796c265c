-- base
-- Keys are compared only: the posting rules and ledger lines carry no mark of the books'
-- kind.
CREATE PROCEDURE ROVAT_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM JOGCIM
                WHERE BNKFKV = :ID OR PZTFKV = :ID OR FKV1 = :ID OR FKV2 = :ID
                   OR FKV3 = :ID OR FKV4 = :ID OR FKV5 = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Jogcímek között';
    IF (EXISTS (SELECT 1 FROM FKVKARTON WHERE FKVID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Főkönyvi kartonban';
    IF (EXISTS (SELECT 1 FROM VEGYEST WHERE FKVID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Vegyes könyvelésben';
    DELETE FROM ROVAT WHERE ID = :ID;
END
