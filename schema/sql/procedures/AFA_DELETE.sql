-- base
-- Invoice items, cash items, current-account rows and invoicing items keep the key.
CREATE PROCEDURE AFA_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM TERMEK WHERE AFAID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Számlázási tételek között';
    IF (EXISTS (SELECT 1 FROM BESZLAT WHERE AFAID = :ID)
        OR EXISTS (SELECT 1 FROM KISZLAT WHERE AFAID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a számlák tételei között';
    IF (EXISTS (SELECT 1 FROM PZT WHERE AFAID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a pénztári tételek között';
    IF (EXISTS (SELECT 1 FROM KARTON WHERE AFAID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a folyószámla kartonban';
    DELETE FROM AFA WHERE ID = :ID;
END
