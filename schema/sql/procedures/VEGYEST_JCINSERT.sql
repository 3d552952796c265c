-- base
-- The items of one amount of a legal title: one per row (single entry) or account (double
-- entry) and side that the title's posting rules name, in the order of the row or account,
-- each with its share of the amount to the fillér: what the side's rules up to it give of the
-- amount, less what the rules before it gave, so that the shares of a side add up to that
-- side's part of the amount (a voucher of 100 % a side stays even). In single-entry books the
-- side is the one recorded on the journal-ledger row itself. The item triggers complete the
-- rest.
CREATE PROCEDURE VEGYEST_JCINSERT (
    THAZID INTEGER, EV INTEGER, PARENTID INTEGER, JOGCIMID INTEGER, FT DOUBLE PRECISION,
    FKVTIP SMALLINT, MEGJ VARCHAR(100))
AS
DECLARE VARIABLE FKV INTEGER;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE TKJEL VARCHAR(1);
DECLARE VARIABLE OSSZEG DOUBLE PRECISION;
DECLARE VARIABLE TETEL SMALLINT;
DECLARE VARIABLE SZAZ DOUBLE PRECISION; -- since 1106
DECLARE VARIABLE ADDIG DOUBLE PRECISION; -- since 1106
BEGIN
    IF (FKVTIP = 0) THEN
    BEGIN
        FOR SELECT J.FKV, J.TK,
                SUM(:FT * J.SZAZ * 0.01) -- before 1106
                COALESCE(SUM(J.SZAZ), 0), -- since 1106
                COALESCE(SUM(SUM(J.SZAZ)) OVER (PARTITION BY J.TK ORDER BY J.FKV), 0) -- since 1106
            FROM JCFKV J
            WHERE J.ID = :JOGCIMID
            GROUP BY J.FKV, J.TK
            ORDER BY J.FKV, J.TK
            INTO :FKV, :TK,
                :OSSZEG -- before 1106
                :SZAZ, :ADDIG -- since 1106
        DO
        BEGIN
            OSSZEG = KEREKIT(KEREKIT(FT * ADDIG * 0.01, 2) -- since 1106
                - KEREKIT(FT * (ADDIG - SZAZ) * 0.01, 2), 2); -- since 1106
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
        FOR SELECT J.NFK, J.TK,
                SUM(:FT * J.SZAZ * 0.01) -- before 1106
                COALESCE(SUM(J.SZAZ), 0), -- since 1106
                COALESCE(SUM(SUM(J.SZAZ)) OVER (PARTITION BY J.TK ORDER BY J.NFK), 0) -- since 1106
            FROM JCFKV1 J
            WHERE J.ID = :JOGCIMID
            GROUP BY J.NFK, J.TK
            ORDER BY J.NFK, J.TK
            INTO :FKV, :TK,
                :OSSZEG -- before 1106
                :SZAZ, :ADDIG -- since 1106
        DO
        BEGIN
            OSSZEG = KEREKIT(KEREKIT(FT * ADDIG * 0.01, 2) -- since 1106
                - KEREKIT(FT * (ADDIG - SZAZ) * 0.01, 2), 2); -- since 1106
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
