-- base
-- Posts an incoming invoice (its number in ID). Every item whose legal title has posting
-- rules (JCFKV in single-entry books, JCFKV1 in double entry) gives one line per account
-- (row) and side, dated with the completion date: what the side's rules up to it give of the
-- gross to the fillér, less what the rules before it gave, so that the shares of a side add
-- up to that side's part of the gross (an item of 100 % a side stays even); lines of 0 are
-- left out. The posting document carries the typed date and is written only together with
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
DECLARE VARIABLE BRUTTO DOUBLE PRECISION; -- since 1108
DECLARE VARIABLE SZAZ DOUBLE PRECISION; -- since 1108
DECLARE VARIABLE ADDIG DOUBLE PRECISION; -- since 1108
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
            R.ID, T.TETEL, KEREKIT(SUM(T.BRUTTOFT * (R.SZAZ / 100)), 2) -- since 1106 before 1108
            R.ID, T.TETEL, MAX(T.BRUTTOFT), SUM(R.SZAZ), -- since 1108
            SUM(SUM(R.SZAZ)) OVER (PARTITION BY T.TETEL, R.TK ORDER BY R.FKV) -- since 1108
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
        HAVING KEREKIT(SUM(T.BRUTTOFT * (R.SZAZ / 100)), 2) <> 0 -- since 1106 before 1108
        ORDER BY R.ID, R.FKV, T.TETEL
        INTO :FKV, :NFK, :TK, :TELJ, :SZAMLASZAM, :PNEV, :BIZ, :STORNO, :STORNOZVA, :HBID,
            :JCID, :TETEL, :FT -- before 1108
            :JCID, :TETEL, :BRUTTO, :SZAZ, :ADDIG -- since 1108
    DO
    BEGIN
        FT = KEREKIT(KEREKIT(BRUTTO * ADDIG * 0.01, 2) -- since 1108
            - KEREKIT(BRUTTO * (ADDIG - SZAZ) * 0.01, 2), 2); -- since 1108
        IF (FT <> 0) THEN -- since 1108
        BEGIN -- since 1108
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
        END -- since 1108
    END
    IF (N = 0) THEN EXCEPTION HIBA 'A számla nem könyvelhető: tételeiből nem keletkezik könyvelési sor (a jogcímeknek nincs könyvelési szabálya)!'; -- since 1046

    UPDATE BESZLAF F SET F.KONYVELT = 1, F.FKVBIZ = :FB, F.BIZDATUM = :TELJ
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :ID
        AND F.EV = :EV -- since 1031
    ;
END
