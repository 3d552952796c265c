-- base
-- A bank that own bank accounts or partners name stays.
CREATE PROCEDURE BANKOK_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM SAJAT_BANKOK WHERE BANKID = :ID)
        OR EXISTS (SELECT 1 FROM PARTNEREK WHERE BANKID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'A pénzintézet nem törölhető, hivatkozás van rá!';
    DELETE FROM BANKOK WHERE ID = :ID;
END
