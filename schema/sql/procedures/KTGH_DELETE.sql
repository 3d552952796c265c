-- base
-- A cost centre that units, meters or documents name stays. The documents got their cost
-- centre columns in later versions: only the columns the database has are asked.
CREATE PROCEDURE KTGH_DELETE (ID INTEGER)
AS
DECLARE VARIABLE TABLA VARCHAR(31);
DECLARE VARIABLE MEZO VARCHAR(31);
DECLARE VARIABLE DB INTEGER;
DECLARE VARIABLE HOL VARCHAR(60);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS
        WHERE (RDB$FIELD_NAME = 'KTGH_ID'
               AND RDB$RELATION_NAME IN ('ALBETETEK', 'ALB_ORAK', 'THAZ_ORAK'))
           OR (RDB$FIELD_NAME = 'KTGH'
               AND RDB$RELATION_NAME IN ('BNK', 'PZT', 'BESZLAT', 'KISZLAT', 'VEGYEST', 'KARTON',
                                         'SAJAT_BANKOK'))
        INTO :TABLA, :MEZO
    DO
    BEGIN
        EXECUTE STATEMENT ('SELECT COUNT(*) FROM ' || TABLA || ' WHERE ' || MEZO || ' = ?') (:ID)
            INTO :DB;
        IF (DB > 0) THEN
        BEGIN
            HOL = CASE TABLA
                WHEN 'ALBETETEK' THEN 'az albetétek között'
                WHEN 'ALB_ORAK' THEN 'az albetétek mérőórái között'
                WHEN 'THAZ_ORAK' THEN 'a társasház mérőórái között'
                WHEN 'BNK' THEN 'a banki tételek között'
                WHEN 'PZT' THEN 'a pénztári tételek között'
                WHEN 'BESZLAT' THEN 'a bejövő számlák tételei között'
                WHEN 'KISZLAT' THEN 'a kimenő számlák tételei között'
                WHEN 'VEGYEST' THEN 'a vegyes bizonylatok tételei között'
                WHEN 'KARTON' THEN 'a folyószámla kartonban'
                ELSE 'a saját bankok és pénztárak között' END;
            EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá ' || HOL;
        END
    END
    DELETE FROM KTGH WHERE ID = :ID;
END
