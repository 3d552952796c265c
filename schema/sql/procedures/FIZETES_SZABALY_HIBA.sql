-- Why a bank or cash item (PENZTAR 0 bank, 1 cash) cannot be posted by its legal title's
-- rule, null when it can: its title gave N counter lines of OSSZEG in all for the amount
-- FT. A title without a rule refuses in either kind of books; in single-entry books so does
-- one whose lines leave part of the amount out (percentages that do not make 100). The
-- text says what to change in the title window; the posting names the item before it.
CREATE PROCEDURE FIZETES_SZABALY_HIBA (
    JOGCIMID INTEGER, PENZTAR SMALLINT, FKVTIP SMALLINT, N INTEGER,
    OSSZEG DOUBLE PRECISION, FT DOUBLE PRECISION)
RETURNS (HIBA VARCHAR(500))
AS
DECLARE VARIABLE FKV INTEGER;
DECLARE VARIABLE SZAZ DOUBLE PRECISION;
DECLARE VARIABLE SOROK DOUBLE PRECISION;
DECLARE VARIABLE PENZSOR SMALLINT;
DECLARE VARIABLE MEZO VARCHAR(60);
DECLARE VARIABLE ABLAK VARCHAR(80);
BEGIN
    HIBA = NULL;
    IF (COALESCE(FT, 0) = 0) THEN
        EXIT;
    IF (N > 0 AND (FKVTIP = 1 OR ABS(COALESCE(OSSZEG, 0) - ROUND(FT, 2)) < 0.005)) THEN
        EXIT;
    ABLAK = 'a Jogcímek ablakában (Kódtárak/Jogcímek/Jogcímek)';
    -- IIF of two texts pads the shorter one.
    MEZO = TRIM(IIF(PENZTAR = 1, 'Pénztár könyvelési rovata', 'Bank könyvelési rovata'));
    SELECT IIF(:PENZTAR = 1, J.PZTFKV, J.BNKFKV), IIF(:PENZTAR = 1, J.PZTSZAZ, J.BNKSZAZ),
        IIF(COALESCE(J.FKV1, 0) > 0, COALESCE(J.SZAZ1, 0), 0)
        + IIF(COALESCE(J.FKV2, 0) > 0, COALESCE(J.SZAZ2, 0), 0)
        + IIF(COALESCE(J.FKV3, 0) > 0, COALESCE(J.SZAZ3, 0), 0)
        + IIF(COALESCE(J.FKV4, 0) > 0, COALESCE(J.SZAZ4, 0), 0)
        + IIF(COALESCE(J.FKV5, 0) > 0, COALESCE(J.SZAZ5, 0), 0)
    FROM JOGCIM J WHERE J.ID = :JOGCIMID
    INTO :FKV, :SZAZ, :SOROK;
    PENZSOR = 0;
    IF (FKVTIP <> 1 AND COALESCE(FKV, 0) > 0) THEN
        SELECT 1 FROM ROVAT R WHERE R.ID = :FKV AND R.NFK BETWEEN 1 AND 5 INTO :PENZSOR;
    IF (N = 0 AND PENZSOR = 1) THEN
        HIBA = 'a jogcím ' || MEZO || ' pénzeszköz sora, de a jogcímnek nincs könyvelési '
            || 'rovata, amely a tétel ellenrovata lenne! Adja meg ' || ABLAK || ' a '
            || 'Könyvelési rovatok között a tétel ellenrovatait úgy, hogy százalékaik '
            || 'összege 100 % legyen.';
    ELSE IF (N = 0) THEN
        HIBA = 'a jogcímnek nincs ' || TRIM(IIF(PENZTAR = 1, 'pénztári', 'banki'))
            || ' könyvelési szabálya! Adjon meg más jogcímet, vagy töltse ki ' || ABLAK
            || ' a jogcím ' || MEZO || ' mezőjét.';
    ELSE IF (PENZSOR = 1) THEN
        HIBA = 'a jogcím könyvelési rovatainak százalékai összesen '
            || REPLACE(CAST(CAST(SOROK AS NUMERIC(9, 2)) AS VARCHAR(20)), '.', ',')
            || ' %-ot adnak, így a tétel összegének egy része nem kerülne a könyvekbe! '
            || 'Javítsa ' || ABLAK || ' a Könyvelési rovatok százalékait úgy, hogy '
            || 'összegük 100 % legyen.';
    ELSE
        HIBA = 'a jogcím ' || MEZO || ' ' || REPLACE(CAST(CAST(SZAZ AS NUMERIC(9, 2))
            AS VARCHAR(20)), '.', ',') || ' %, így a tétel összegének egy része nem '
            || 'kerülne a könyvekbe! Írjon ' || ABLAK || ' 100 %-ot a ' || MEZO
            || ' mellé.';
END
