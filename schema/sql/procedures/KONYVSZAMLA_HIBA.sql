-- Why the account FKVID is no account of the books of kind FKVTIP (1 double entry: a posting
-- account of the chart, FA = 0; otherwise a journal-ledger row), null when it is one. Titles
-- are shared by every condominium of the office, so a title made under the other kind of books
-- names keys of the other table. The text names the title (JOGCIMID) and each of its rows
-- that holds the key, what the key is, and where the title is mended; it holds no " - ",
-- where the error display breaks lines.
CREATE PROCEDURE KONYVSZAMLA_HIBA (FKVTIP SMALLINT, FKVID INTEGER, JOGCIMID INTEGER)
RETURNS (HIBA VARCHAR(700))
AS
DECLARE VARIABLE MI VARCHAR(200);
DECLARE VARIABLE FA SMALLINT;
DECLARE VARIABLE JOGNEV VARCHAR(80);
DECLARE VARIABLE SOROK VARCHAR(200);
BEGIN
    HIBA = NULL;
    IF (FKVID IS NULL) THEN
        EXIT;
    IF (FKVTIP = 1) THEN
    BEGIN
        FA = NULL;
        SELECT S.FA, S.FKV || ' – ' || COALESCE(S.RNEV, S.NEV) FROM SZREND S WHERE S.ID = :FKVID
        INTO :FA, :MI;
        IF (FA = 0) THEN
            EXIT;
        IF (FA IS NOT NULL) THEN
            MI = 'a számlatükör gyűjtőszámlája (' || MI || '), nem könyvelési számla';
        ELSE
        BEGIN
            MI = NULL;
            SELECT R.ROVAT || ' – ' || R.NEV FROM ROVAT R WHERE R.ID = :FKVID INTO :MI;
            MI = COALESCE('a naplófőkönyv rovata (' || MI || '), nem a számlatükör számlája',
                'nincs a számlatükörben (azonosító: ' || FKVID || ')');
        END
        MI = MI || ', így kettős könyvvitelű társasházban nem könyvelhető';
    END
    ELSE
    BEGIN
        IF (EXISTS (SELECT 1 FROM ROVAT R WHERE R.ID = :FKVID)) THEN
            EXIT;
        MI = NULL;
        SELECT S.FKV || ' – ' || COALESCE(S.RNEV, S.NEV) FROM SZREND S WHERE S.ID = :FKVID
        INTO :MI;
        MI = COALESCE('a számlatükör számlája (' || MI || '), nem a naplófőkönyv rovata',
            'nincs a naplófőkönyv rovatai között (azonosító: ' || FKVID || ')')
            || ', így egyszeres könyvvitelű társasházban nem könyvelhető';
    END
    JOGNEV = NULL;
    SOROK = NULL;
    -- IIF pads the shorter of two texts: each piece is trimmed.
    SELECT J.KOD || ': ' || REPLACE(J.NEV, ' - ', ' – '),
        TRIM(IIF(J.BNKFKV = :FKVID, ', Bank könyvelési rovata', ''))
            || TRIM(IIF(J.PZTFKV = :FKVID, ', Pénztár könyvelési rovata', ''))
            || TRIM(IIF(J.FKV1 = :FKVID, ', 1. könyvelési rovata', ''))
            || TRIM(IIF(J.FKV2 = :FKVID, ', 2. könyvelési rovata', ''))
            || TRIM(IIF(J.FKV3 = :FKVID, ', 3. könyvelési rovata', ''))
            || TRIM(IIF(J.FKV4 = :FKVID, ', 4. könyvelési rovata', ''))
            || TRIM(IIF(J.FKV5 = :FKVID, ', 5. könyvelési rovata', ''))
    FROM JOGCIM J WHERE J.ID = :JOGCIMID
    INTO :JOGNEV, :SOROK;
    SOROK = NULLIF(SUBSTRING(SOROK FROM 3), '');
    IF (SOROK IS NULL) THEN
        HIBA = 'a' || COALESCE('(z) "' || JOGNEV || '" jogcímű', '') || ' könyvelési tétel '
            || 'számlája ' || MI || '.';
    ELSE
        HIBA = 'a(z) "' || JOGNEV || '" jogcím ' || SOROK || ': ' || MI || '. A jogcímek '
            || 'közösek minden társasházban: válasszon ennek a társasháznak a könyveihez '
            || 'készült jogcímet, vagy javítsa a jogcím rovatát a Jogcímek ablakában '
            || '(Kódtárak/Jogcímek/Jogcímek).';
END
