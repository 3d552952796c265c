-- base
-- The chart is a tree: an account may not become its own collective account, nor that of
-- an account above it (tree walks would never end). New accounts share the
-- sequence of their keys with the journal-ledger rows (see ROVAT_INSERT).
CREATE PROCEDURE SZREND_INSERT (
    ID INTEGER, PARENTID INTEGER, FKV VARCHAR(10), RNEV VARCHAR(50), NEV VARCHAR(100),
    FA SMALLINT, BESOROLAS INTEGER)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE UP INTEGER;
DECLARE VARIABLE STEPS INTEGER;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM SZREND WHERE ID = :ID)) THEN
    BEGIN
        NEWID = GEN_ID(SZREND_ID_GEN, 1); -- before 1105
        NEWID = GEN_ID(KONYVSZAMLA_ID_GEN, 1); -- since 1105
        INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, FA, BESOROLAS)
        VALUES (:NEWID, COALESCE(:PARENTID, 0), :FKV, :RNEV, :NEV, :FA, :BESOROLAS);
    END
    ELSE
    BEGIN
        UP = COALESCE(PARENTID, 0);
        STEPS = 0;
        WHILE (UP > 0 AND STEPS < 10000) DO
        BEGIN
            IF (UP = ID) THEN
                EXCEPTION HIBA 'A számla nem lehet saját maga vagy alszámlája gyűjtőszámlája!';
            STEPS = STEPS + 1;
            UP = (SELECT PARENTID FROM SZREND WHERE ID = :UP);
        END
        NEWID = ID;
        UPDATE SZREND SET PARENTID = COALESCE(:PARENTID, 0), FKV = :FKV, RNEV = :RNEV,
            NEV = :NEV, FA = :FA, BESOROLAS = :BESOROLAS
        WHERE ID = :ID;
    END
END
