-- base
-- Fees, meter types and invoicing items name a unit by its text.
CREATE PROCEDURE ME_DELETE (ME VARCHAR(10))
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM DIJAK WHERE MEEGYSEG = :ME)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Szolgáltatási díjak között';
    IF (EXISTS (SELECT 1 FROM ORATIP WHERE UNIT = :ME)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Mérőóra típusok között';
    IF (EXISTS (SELECT 1 FROM TERMEK WHERE ME = :ME)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Számlázási tételek között';
    DELETE FROM MEEGYS WHERE ME = :ME;
END
