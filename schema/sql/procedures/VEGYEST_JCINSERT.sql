-- base
-- The items of one amount of a legal title: one per row (single entry) or account (double
-- entry) and side that the title's posting rules name, in the order of the row or account,
-- each with its share of the amount (not rounded). In single-entry books the side is the one
-- recorded on the journal-ledger row itself. The item triggers complete the rest.
CREATE PROCEDURE VEGYEST_JCINSERT (
    THAZID INTEGER, EV INTEGER, PARENTID INTEGER, JOGCIMID INTEGER, FT DOUBLE PRECISION,
    FKVTIP SMALLINT, MEGJ VARCHAR(100))
AS
DECLARE VARIABLE FKV INTEGER;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE TKJEL VARCHAR(1);
DECLARE VARIABLE OSSZEG DOUBLE PRECISION;
DECLARE VARIABLE TETEL SMALLINT;
BEGIN
    IF (FKVTIP = 0) THEN
    BEGIN
        FOR SELECT J.FKV, J.TK, SUM(:FT * J.SZAZ * 0.01) FROM JCFKV J
            WHERE J.ID = :JOGCIMID
            GROUP BY J.FKV, J.TK
            ORDER BY J.FKV, J.TK
            INTO :FKV, :TK, :OSSZEG
        DO
        BEGIN
            TKJEL = NULL;
            SELECT R.TK FROM ROVAT R WHERE R.ID = :FKV INTO :TKJEL;
            EXECUTE PROCEDURE NEWVBTET(:THAZID, :EV, :PARENTID) RETURNING_VALUES :TETEL;
            INSERT INTO VEGYEST (
                EV, -- since 1031
                THAZID, ID, FKVTIP, PARENTID, TETEL, FT, TKJEL, MEGJ, JOGCIMID, FKVID)
            VALUES (
                :EV, -- since 1031
                :THAZID, GEN_ID(VEGYEST_ID_GEN, 1), :FKVTIP, :PARENTID, :TETEL,
                COALESCE(:OSSZEG, 0), :TKJEL, :MEGJ, :JOGCIMID, :FKV);
        END
    END
    ELSE
    BEGIN
        FOR SELECT J.NFK, J.TK, SUM(:FT * J.SZAZ * 0.01) FROM JCFKV1 J
            WHERE J.ID = :JOGCIMID
            GROUP BY J.NFK, J.TK
            ORDER BY J.NFK, J.TK
            INTO :FKV, :TK, :OSSZEG
        DO
        BEGIN
            EXECUTE PROCEDURE NEWVBTET(:THAZID, :EV, :PARENTID) RETURNING_VALUES :TETEL;
            INSERT INTO VEGYEST (
                EV, -- since 1031
                THAZID, ID, FKVTIP, PARENTID, TETEL, FT, TKJEL, MEGJ, JOGCIMID, FKVID)
            VALUES (
                :EV, -- since 1031
                :THAZID, GEN_ID(VEGYEST_ID_GEN, 1), :FKVTIP, :PARENTID, :TETEL,
                COALESCE(:OSSZEG, 0), :TK, :MEGJ, :JOGCIMID, :FKV);
        END
    END
END
