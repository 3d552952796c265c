-- since 1108
-- The ledger lines of the meter readings a posting document FKVBIZ posts (month THO, dated
-- KONYVDAT): per meter's title, serial, deadline and unit the readings' charges to the
-- fillér, split by the title's posting rule rows, one line per account and side: what the
-- side's rules up to it give of the amount, less what the rules before it gave, so that the
-- shares of a side add up to that side's part of the amount. OSSZEG is the amount posted
-- once (the larger side).
CREATE PROCEDURE MEROORAFKV_SOROK (
    THAZID INTEGER, FKVTIP SMALLINT, FKVBIZ INTEGER, KONYVDAT DATE, THO VARCHAR(6))
RETURNS (
    OSSZEG DOUBLE PRECISION)
AS
DECLARE VARIABLE SZOVEG VARCHAR(100);
DECLARE VARIABLE SZLA VARCHAR(20);
DECLARE VARIABLE FKV INTEGER;
DECLARE VARIABLE NFK INTEGER;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE JC INTEGER;
DECLARE VARIABLE GYSZ VARCHAR(20);
DECLARE VARIABLE FIZ DATE;
DECLARE VARIABLE ALB INTEGER;
DECLARE VARIABLE DIJ DOUBLE PRECISION;
DECLARE VARIABLE SZAZ DOUBLE PRECISION;
DECLARE VARIABLE ADDIG DOUBLE PRECISION;
DECLARE VARIABLE FT DOUBLE PRECISION;
DECLARE VARIABLE TOSSZ DOUBLE PRECISION;
DECLARE VARIABLE KOSSZ DOUBLE PRECISION;
BEGIN
    SZOVEG = THO || ' Havi mért közműfogyasztás';
    SZLA = 'Mo-' || THO;
    TOSSZ = 0;
    KOSSZ = 0;
    FOR SELECT R.FKV, R.NFK, R.TK, R.ID, M.GYSZ, M.FIZ, M.ALB, M.DIJ, SUM(R.SZAZ),
               SUM(SUM(R.SZAZ)) OVER (PARTITION BY R.ID, M.GYSZ, M.FIZ, M.ALB, R.TK
                                      ORDER BY R.FKV)
        FROM (SELECT O.JOGCIMID, O.GYSZ, A.ROGZIT_DATE AS FIZ, A.ALB_ID AS ALB,
                     SUM(KEREKIT(A.EGYSEGAR * (A.ALLAS - A.UTALLAS), 2)) AS DIJ
              FROM ALB_ORAK_ALLAS A
              JOIN ALB_ORAK O ON O.THAZID = A.THAZID AND O.ID = A.ALBORAK_ID
              WHERE A.THAZID = :THAZID AND A.FKVBIZ = :FKVBIZ
              GROUP BY O.JOGCIMID, O.GYSZ, A.ROGZIT_DATE, A.ALB_ID) M
        JOIN JCFKV1 R ON R.ID = M.JOGCIMID
        GROUP BY R.FKV, R.NFK, R.TK, R.ID, M.GYSZ, M.FIZ, M.ALB, M.DIJ
        ORDER BY R.ID, R.FKV
        INTO :FKV, :NFK, :TK, :JC, :GYSZ, :FIZ, :ALB, :DIJ, :SZAZ, :ADDIG
    DO
    BEGIN
        FT = KEREKIT(KEREKIT(DIJ * ADDIG * 0.01, 2) - KEREKIT(DIJ * (ADDIG - SZAZ) * 0.01, 2), 2);
        IF (FT <> 0) THEN
        BEGIN
            INSERT INTO FKVKARTON (ID, TETEL, FKVID, NFK, NJ, TKJEL, FT, DATUM, SZOVEG,
                THAZID, FKVTIP, BIZSZAM, JOGCIMID, FKVBIZ, SZAMLASZAM, BIZSZ)
            VALUES (GEN_ID(FKVKARTON_ID_GEN, 1), :ALB, :FKV, :NFK, 'V', :TK, :FT,
                :KONYVDAT, :SZOVEG, :THAZID, :FKVTIP, :THO, :JC, :FKVBIZ, :SZLA,
                -- the column holds 20 characters; a long serial is cut
                LEFT(:GYSZ || '/' || DATETOSTR(:FIZ, '%Y%m'), 20));
            IF (TK = 'T') THEN
                TOSSZ = TOSSZ + FT;
            ELSE
                KOSSZ = KOSSZ + FT;
        END
    END
    OSSZEG = KEREKIT(MAXVALUE(TOSSZ, KOSSZ), 2);
    SUSPEND;
END
