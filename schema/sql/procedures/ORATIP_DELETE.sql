-- base
CREATE PROCEDURE ORATIP_DELETE (ID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM ALB_ORAK WHERE ORATIP_ID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá az albetétek mérőórái között';
    IF (EXISTS (SELECT 1 FROM THAZ_ORAK WHERE ORATIP_ID = :ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a társasházak mérőórái között';
    DELETE FROM ORATIP WHERE ID = :ID;
END
