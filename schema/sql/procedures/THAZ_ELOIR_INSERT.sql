-- base
-- A charge rule of a condominium: ID 0 or not found inserts a new rule, an existing ID has
-- every given column overwritten. NEWID is the rule's key. Rules have no generator of their
-- own: a new one takes the next key after the highest (a concurrent insert of the same key
-- fails on the primary key, so nothing is lost).
CREATE PROCEDURE THAZ_ELOIR_INSERT (
    ID INTEGER, THAZ_ID INTEGER, ELOIR_ID INTEGER, FELOSZTAS SMALLINT,
    ALAPEGYS DOUBLE PRECISION, EGYSEGAR DOUBLE PRECISION, KIKNEK INTEGER, KIKNEK1 INTEGER,
    PRIORITY SMALLINT, TOL DATE, IG DATE)
RETURNS (
    NEWID INTEGER)
AS
BEGIN
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM THAZ_ELOIR WHERE ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE THAZ_ELOIR SET THAZ_ID = :THAZ_ID, ELOIR_ID = :ELOIR_ID, FELOSZTAS = :FELOSZTAS,
            ALAPEGYS = :ALAPEGYS, EGYSEGAR = :EGYSEGAR, KIKNEK = :KIKNEK, KIKNEK1 = :KIKNEK1,
            PRIORITY = :PRIORITY, TOL = :TOL, IG = :IG
        WHERE ID = :ID;
    END
    ELSE
    BEGIN
        SELECT COALESCE(MAX(ID), 0) + 1 FROM THAZ_ELOIR INTO :NEWID;
        INSERT INTO THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID, FELOSZTAS, ALAPEGYS, EGYSEGAR, KIKNEK,
            KIKNEK1, PRIORITY, TOL, IG)
        VALUES (:NEWID, :THAZ_ID, :ELOIR_ID, :FELOSZTAS, :ALAPEGYS, :EGYSEGAR, :KIKNEK,
            :KIKNEK1, :PRIORITY, :TOL, :IG);
    END
END
