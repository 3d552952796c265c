-- base
-- Posts an incoming invoice (its number in ID). Every item whose legal title has posting
-- rules (JCFKV in single-entry books, JCFKV1 in double entry) gives one line per rule:
-- gross x percentage to the fillér, dated with the completion date; lines of 0 are left
-- out. The posting document carries the typed date and is written only together with
-- lines: an invoice that gives no line is refused and stays unposted, and a posted invoice
-- is left as it is.
CREATE PROCEDURE BESZLAFKV_UPD (
    EV Integer, ID Integer, THAZID Integer, FKVTIP Smallint, FKVBIZ Integer, DATUM Date)
AS
DECLARE VARIABLE KONYVELT SMALLINT;
DECLARE VARIABLE FB INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE TIP SMALLINT;
DECLARE VARIABLE FKV INTEGER;
DECLARE VARIABLE NFK INTEGER;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE TELJ DATE;
DECLARE VARIABLE SZAMLASZAM VARCHAR(20);
DECLARE VARIABLE PNEV VARCHAR(100);
DECLARE VARIABLE BIZ INTEGER;
DECLARE VARIABLE STORNO SMALLINT;
DECLARE VARIABLE STORNOZVA SMALLINT;
DECLARE VARIABLE HBID INTEGER;
DECLARE VARIABLE JCID INTEGER;
DECLARE VARIABLE TETEL INTEGER;
DECLARE VARIABLE FT DOUBLE PRECISION;
BEGIN
    KONYVELT = NULL;
    SELECT F.KONYVELT FROM BESZLAF F
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :ID
        AND F.EV = :EV -- since 1031
    INTO :KONYVELT;
    IF (KONYVELT = 1) THEN
        EXIT;

    FB = NULL;
    IF (EXISTS (SELECT 1 FROM FKVBIZ B WHERE B.ID = :FKVBIZ)) THEN
        FB = FKVBIZ;
    IF (FKVTIP = 0) THEN
        TIP = 0;
    ELSE
        TIP = 1;
    N = 0;
    FOR SELECT R.FKV, R.NFK, R.TK, F.SZLATELJ, F.SZAMLASZAM, P.NEV, F.BIZSZAM, F.STORNO,
            F.STORNOZVA,
            F.HBID, -- since 1031
            0, -- base only
            R.ID, T.TETEL, SUM(T.BRUTTOFT * (R.SZAZ / 100)) -- before 1106
            R.ID, T.TETEL, KEREKIT(SUM(T.BRUTTOFT * (R.SZAZ / 100)), 2) -- since 1106
        FROM BESZLAF F
        JOIN BESZLAT T ON T.BIZSZAM = F.BIZSZAM
            AND T.THAZID = F.THAZID AND T.EV = F.EV -- since 1031
        JOIN (SELECT 0 AS TIP, J.ID, J.FKV, J.NFK, J.TK, J.SZAZ FROM JCFKV J
              UNION ALL
              SELECT 1, J.ID, J.FKV, J.NFK, J.TK, J.SZAZ FROM JCFKV1 J) R
            ON R.ID = T.JOGCIMID AND R.TIP = :TIP
        LEFT JOIN PARTNEREK P ON P.ID = F.PARTNERID
        WHERE F.THAZID = :THAZID AND F.BIZSZAM = :ID
            AND F.EV = :EV -- since 1031
        GROUP BY R.FKV, R.NFK, R.TK, F.SZLATELJ, F.SZAMLASZAM, P.NEV, F.BIZSZAM, F.STORNO,
            F.STORNOZVA,
            F.HBID, -- since 1031
            R.ID, T.TETEL
        HAVING SUM(T.BRUTTOFT * (R.SZAZ / 100)) <> 0 -- before 1106
        HAVING KEREKIT(SUM(T.BRUTTOFT * (R.SZAZ / 100)), 2) <> 0 -- since 1106
        ORDER BY R.ID, R.FKV, T.TETEL
        INTO :FKV, :NFK, :TK, :TELJ, :SZAMLASZAM, :PNEV, :BIZ, :STORNO, :STORNOZVA, :HBID,
            :JCID, :TETEL, :FT
    DO
    BEGIN
        IF (FB IS NULL) THEN
        BEGIN
            FB = GEN_ID(FKVBIZ_ID_GEN, 1);
            INSERT INTO FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID)
            VALUES (:FB, :DATUM, 'S', :THAZID, :FKVTIP, :ID);
        END
        INSERT INTO FKVKARTON (TETEL, ID, FKVID, NFK, NJ, TKJEL, FT, DATUM, SZOVEG, THAZID,
            FKVTIP, BIZSZAM, JOGCIMID, FKVBIZ, SZAMLASZAM, BIZSZ, STORNO, STORNOZVA, STORNOID)
        VALUES (:TETEL, GEN_ID(FKVKARTON_ID_GEN, 1), :FKV, :NFK, 'S', :TK, :FT, :TELJ,
            SUBSTRING(COALESCE(:SZAMLASZAM, '') || ' ' || COALESCE(:PNEV, '') FROM 1 FOR 100),
            :THAZID, :FKVTIP, :BIZ, :JCID, :FB, :SZAMLASZAM, :SZAMLASZAM, :STORNO, :STORNOZVA,
            :HBID);
        N = N + 1;
    END
    IF (N = 0) THEN EXCEPTION HIBA 'A számla nem könyvelhető: tételeiből nem keletkezik könyvelési sor (a jogcímeknek nincs könyvelési szabálya)!'; -- since 1046

    UPDATE BESZLAF F SET F.KONYVELT = 1, F.FKVBIZ = :FB, F.BIZDATUM = :TELJ
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :ID
        AND F.EV = :EV -- since 1031
    ;
END
