-- base
-- Ends relationship ALKID (a new end record; the relationship becomes inactive) or changes
-- the end record ID (the relationship keeps its state). The balance is kept for information.
CREATE PROCEDURE JOGVEG_INSERT (
    ID INTEGER, ALBID INTEGER, LAKOID INTEGER, JOGEND DATE, EGAL DOUBLE PRECISION,
    OK VARCHAR(250), ALKID INTEGER)
RETURNS (
    NEWID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM JOGVEG J WHERE J.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE JOGVEG J SET J.ALBID = :ALBID, J.LAKOID = :LAKOID, J.JOGEND = :JOGEND,
            J.ALKID = :ALKID, -- since 1093
            J.EGAL = :EGAL, J.OK = :OK
        WHERE J.ID = :ID;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(JOGVEG_ID_GEN, 1);
        INSERT INTO JOGVEG (
            ALKID, -- since 1093
            ID, ALBID, LAKOID, JOGEND, EGAL, OK)
        VALUES (
            :ALKID, -- since 1093
            :NEWID, :ALBID, :LAKOID, :JOGEND, :EGAL, :OK);
        UPDATE ALB_LAKO_KAPCS K SET K.AKTIV = 0
        WHERE K.ALB_ID = :ALBID
            AND K.ID = :ALKID -- since 1093
            AND K.LAKO_ID = :LAKOID;
    END
END
