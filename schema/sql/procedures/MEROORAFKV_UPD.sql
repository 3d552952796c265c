-- base
-- Posts the unposted readings of one month (by payment deadline) of a condominium: one
-- ledger document, per posting rule row of the meter's title, meter, deadline and unit one
-- line of the rule's share of the readings' charges, to the fillér; every reading of the
-- month is marked posted. The month's posted total is the amount posted once.
CREATE PROCEDURE MEROORAFKV_UPD (
    ID Integer, THAZID Integer, FKVTIP Smallint, FKVBIZ Integer, KONYVDAT Date, FIZHAT Date,
    THO Varchar(6))
AS
DECLARE VARIABLE SZOVEG VARCHAR(100);
DECLARE VARIABLE SZLA VARCHAR(20);
DECLARE VARIABLE KONYVELT SMALLINT;
DECLARE VARIABLE FKV INTEGER; -- before 1108
DECLARE VARIABLE NFK INTEGER; -- before 1108
DECLARE VARIABLE TK VARCHAR(1); -- before 1108
DECLARE VARIABLE JC INTEGER; -- before 1108
DECLARE VARIABLE GYSZ VARCHAR(20); -- before 1108
DECLARE VARIABLE FIZ DATE; -- before 1108
DECLARE VARIABLE ALB INTEGER; -- before 1108
DECLARE VARIABLE FT DOUBLE PRECISION; -- before 1108
DECLARE VARIABLE OSSZ DOUBLE PRECISION;
BEGIN
    SZOVEG = THO || ' Havi mért közműfogyasztás';
    SZLA = 'Mo-' || THO;
    IF (NOT EXISTS (SELECT 1 FROM ALB_ORAALLAS_THO WHERE ID = :ID)) THEN
    BEGIN
        ID = GEN_ID(ALB_ORAALLAS_THO_ID_GEN, 1);
        INSERT INTO ALB_ORAALLAS_THO (ID, THAZID, THO, KONYVDAT, FIZHAT, SZAMLASZAM, FT,
            KONYVELT)
        VALUES (:ID, :THAZID, :THO, :KONYVDAT, :FIZHAT, :SZLA, 0, 0);
    END
    IF (NOT EXISTS (SELECT 1 FROM FKVBIZ WHERE ID = :FKVBIZ)) THEN
    BEGIN
        FKVBIZ = GEN_ID(FKVBIZ_ID_GEN, 1);
        INSERT INTO FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID)
        VALUES (:FKVBIZ, :KONYVDAT, 'V', :THAZID, :FKVTIP, :ID);
    END
    SELECT KONYVELT FROM ALB_ORAALLAS_THO WHERE ID = :ID INTO :KONYVELT;
    IF (KONYVELT IS DISTINCT FROM 1) THEN
    BEGIN
        FOR SELECT R.FKV, R.NFK, R.TK, R.ID, O.GYSZ, A.ROGZIT_DATE, A.ALB_ID, -- before 1108
                   SUM(CAST(A.EGYSEGAR AS DOUBLE PRECISION) * (A.ALLAS - A.UTALLAS) -- before 1106
                       * (CAST(R.SZAZ AS DOUBLE PRECISION) / 100)) -- before 1106
                   KEREKIT(SUM(KEREKIT(A.EGYSEGAR * (A.ALLAS - A.UTALLAS), 2) -- since 1106 before 1108
                       * (CAST(R.SZAZ AS DOUBLE PRECISION) / 100)), 2) -- since 1106 before 1108
            FROM ALB_ORAK_ALLAS A -- before 1108
            JOIN ALB_ORAK O ON O.THAZID = A.THAZID AND O.ID = A.ALBORAK_ID -- before 1108
            JOIN JCFKV1 R ON R.ID = O.JOGCIMID -- before 1108
            WHERE A.THAZID = :THAZID AND COALESCE(A.KONYVELT, 0) = 0 -- before 1108
              AND DATETOSTR(A.ROGZIT_DATE, '%Y%m') = :THO -- before 1108
            GROUP BY R.FKV, R.NFK, R.TK, R.ID, O.GYSZ, A.ROGZIT_DATE, A.ALB_ID -- before 1108
            ORDER BY R.ID, R.FKV -- before 1108
            INTO :FKV, :NFK, :TK, :JC, :GYSZ, :FIZ, :ALB, :FT -- before 1108
        DO -- before 1108
            IF (FT <> 0) THEN -- before 1108
                INSERT INTO FKVKARTON (ID, TETEL, FKVID, NFK, NJ, TKJEL, FT, DATUM, SZOVEG, -- before 1108
                    THAZID, FKVTIP, BIZSZAM, JOGCIMID, FKVBIZ, SZAMLASZAM, BIZSZ) -- before 1108
                VALUES (GEN_ID(FKVKARTON_ID_GEN, 1), :ALB, :FKV, :NFK, 'V', :TK, :FT, -- before 1108
                    :KONYVDAT, :SZOVEG, :THAZID, :FKVTIP, :THO, :JC, :FKVBIZ, :SZLA, -- before 1108
                    LEFT(:GYSZ || '/' || DATETOSTR(:FIZ, '%Y%m'), 20)); -- before 1108
        SELECT SUM(CAST(A.EGYSEGAR AS DOUBLE PRECISION) * (A.ALLAS - A.UTALLAS) -- before 1106
                   * (CAST(R.SZAZ AS DOUBLE PRECISION) / 100)) -- before 1106
        SELECT KEREKIT(SUM(KEREKIT(A.EGYSEGAR * (A.ALLAS - A.UTALLAS), 2) -- since 1106 before 1108
                   * (CAST(R.SZAZ AS DOUBLE PRECISION) / 100)), 2) -- since 1106 before 1108
        FROM ALB_ORAK_ALLAS A -- before 1108
        JOIN ALB_ORAK O ON O.THAZID = A.THAZID AND O.ID = A.ALBORAK_ID -- before 1108
        JOIN JCFKV1 R ON R.ID = O.JOGCIMID -- before 1108
        WHERE A.THAZID = :THAZID AND COALESCE(A.KONYVELT, 0) = 0 -- before 1108
          AND DATETOSTR(A.ROGZIT_DATE, '%Y%m') = :THO -- before 1108
        INTO :OSSZ; -- before 1108
        UPDATE ALB_ORAK_ALLAS SET KONYVELT = 1, FKVBIZ = :FKVBIZ
        WHERE THAZID = :THAZID AND COALESCE(KONYVELT, 0) = 0
          AND DATETOSTR(ROGZIT_DATE, '%Y%m') = :THO;
        EXECUTE PROCEDURE MEROORAFKV_SOROK(:THAZID, :FKVTIP, :FKVBIZ, :KONYVDAT, :THO) -- since 1108
            RETURNING_VALUES :OSSZ; -- since 1108
        UPDATE ALB_ORAALLAS_THO SET KONYVELT = 1, FKVBIZ = :FKVBIZ, FT = COALESCE(:OSSZ, 0)
        WHERE ID = :ID;
    END
END
