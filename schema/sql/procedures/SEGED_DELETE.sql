-- base
-- Codes repeat from list to list: the list is part of the key. A fee type that service fees
-- or meter types still name stays.
CREATE PROCEDURE SEGED_DELETE (TABLA VARCHAR(20), KOD INTEGER)
AS
BEGIN
    IF (TABLA = 'DIJAK') THEN
    BEGIN
        IF (EXISTS (SELECT 1 FROM DIJAK WHERE KOD = :KOD)) THEN
            EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Szolgáltatási díjak között';
        IF (EXISTS (SELECT 1 FROM ORATIP WHERE DIJTIP = :KOD)) THEN
            EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Mérőóra típusok között';
    END
    DELETE FROM SEGED WHERE TABLA = :TABLA AND KOD = :KOD;
END
