-- base
-- Refusals in this order: unit meters, charge rules, current-account rows, invoicing items.
CREATE PROCEDURE JOGCIM_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM ALB_ORAK WHERE JOGCIMID = :ID)) THEN
        EXCEPTION JC_DEL_ALBMERO_ERR;
    IF (EXISTS (SELECT 1 FROM THAZ_ELOIR WHERE ELOIR_ID = :ID)
        OR EXISTS (SELECT 1 FROM ALB_ELOIR WHERE ELOIR_ID = :ID)) THEN
        EXCEPTION JC_DEL_ALBELOIR_ERR;
    IF (EXISTS (SELECT 1 FROM KARTON WHERE JOGCIMID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'A jogcím nem törölhető, hivatkozás van rá a folyószámla kartonban!';
    IF (EXISTS (SELECT 1 FROM TERMEK WHERE JOGCIMID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'A jogcím nem törölhető, hivatkozás van rá a számlázási tételek között!';
    DELETE FROM JOGCIM WHERE ID = :ID;
END
