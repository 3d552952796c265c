-- A row always lies on the side of its column, whatever side the caller passes. New rows and
-- new accounts of the chart take their keys from one sequence: titles are shared by both kinds
-- of books, and a key must not be a row of one and an account of the other.
CREATE PROCEDURE ROVAT_INSERT (
    ID INTEGER, ROVAT SMALLINT, ROVIDNEV VARCHAR(20), NEV VARCHAR(100), NFK INTEGER,
    TK VARCHAR(1), EROVAT SMALLINT, BESOR INTEGER)
RETURNS (
    NEWID INTEGER)
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM ROVAT WHERE ID = :ID)) THEN
    BEGIN
        NEWID = GEN_ID(ROVAT_ID_GEN, 1); -- before 1105
        NEWID = GEN_ID(KONYVSZAMLA_ID_GEN, 1); -- since 1105
        INSERT INTO ROVAT (ID, ROVAT, ROVIDNEV, NEV, NFK, TK, ELLENROVAT, BESOROLAS)
        VALUES (:NEWID, :ROVAT, :ROVIDNEV, :NEV, :NFK, :TK, :EROVAT, :BESOR);
    END
    ELSE
    BEGIN
        NEWID = ID;
        UPDATE ROVAT SET ROVAT = :ROVAT, ROVIDNEV = :ROVIDNEV, NEV = :NEV, NFK = :NFK,
            TK = :TK, ELLENROVAT = :EROVAT, BESOROLAS = :BESOR
        WHERE ID = :ID;
    END
    UPDATE ROVAT r SET r.TK = (SELECT n.TK FROM NFK n WHERE n.ID = r.NFK)
    WHERE EXISTS (SELECT 1 FROM NFK n WHERE n.ID = r.NFK)
      AND r.TK IS DISTINCT FROM (SELECT n.TK FROM NFK n WHERE n.ID = r.NFK);
END
