-- base
-- An account or cash desk that bank days, cash items or ledger rows name stays.
CREATE PROCEDURE SAJAT_BANKOK_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM BNKSUM WHERE BANKID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, bankkivonatok tartoznak hozzá!';
    IF (EXISTS (SELECT 1 FROM PZT WHERE PZTID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, pénztári tételek tartoznak hozzá!';
    IF (EXISTS (SELECT 1 FROM KARTON WHERE BANKID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, könyvelési tételek hivatkoznak rá!';
    DELETE FROM SAJAT_BANKOK WHERE ID = :ID;
END
