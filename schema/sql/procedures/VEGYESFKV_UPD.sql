-- base
-- Posts a mixed voucher: refused with VNK unless its debit and credit items add up to the
-- same amount (to the fillér), or when an item of an amount has no account. An unposted head
-- gets a posting document (the one named by FKVBIZ when it exists) and one line per item that
-- names an account (an empty item of nothing gives none), in the order of the rows; the
-- line's invoice number is that of the item's own settlement entry. A head posted already is
-- left as it is.
CREATE PROCEDURE VEGYESFKV_UPD (
    THAZID INTEGER, EV INTEGER, ID INTEGER, FKVTIP SMALLINT, FKVBIZ INTEGER)
AS
DECLARE VARIABLE TFT DOUBLE PRECISION;
DECLARE VARIABLE KFT DOUBLE PRECISION;
DECLARE VARIABLE KONYVELT SMALLINT;
DECLARE VARIABLE VBDAT DATE;
DECLARE VARIABLE NJ VARCHAR(1);
DECLARE VARIABLE FB INTEGER;
DECLARE VARIABLE TETEL SMALLINT;
DECLARE VARIABLE FKVID INTEGER;
DECLARE VARIABLE NFK INTEGER;
DECLARE VARIABLE TKJEL VARCHAR(1);
DECLARE VARIABLE FT DOUBLE PRECISION;
DECLARE VARIABLE MEGJ VARCHAR(100);
DECLARE VARIABLE JCID INTEGER;
DECLARE VARIABLE SZAMLASZAM VARCHAR(20);
BEGIN
    TFT = NULL;
    KFT = NULL;
    SELECT SUM(IIF(T.TKJEL = 'T', T.FT, 0)), SUM(IIF(T.TKJEL = 'K', T.FT, 0)) FROM VEGYEST T
    WHERE T.THAZID = :THAZID AND T.PARENTID = :ID
        AND T.EV = :EV -- since 1031
    INTO :TFT, :KFT;
    IF (ROUND(COALESCE(TFT, 0), 2) <> ROUND(COALESCE(KFT, 0), 2)) THEN
        EXCEPTION VNK;

    TETEL = NULL; -- since 1105
    SELECT FIRST 1 T.TETEL FROM VEGYEST T -- since 1105
    WHERE T.THAZID = :THAZID AND T.PARENTID = :ID AND T.EV = :EV -- since 1105
        AND COALESCE(T.FKVID, 0) = 0 AND COALESCE(T.FT, 0) <> 0 -- since 1105
    ORDER BY T.TETEL INTO :TETEL; -- since 1105
    IF (TETEL IS NOT NULL) THEN -- since 1105
        EXCEPTION HIBA 'A vegyes bizonylat nem könyvelhető: a(z) ' || TETEL -- since 1105
            || '. tételének nincs könyvelési számlája.'; -- since 1105

    KONYVELT = NULL;
    SELECT F.KONYVELT, F.VBDAT, F.NJ FROM VEGYESF F
    WHERE F.THAZID = :THAZID AND F.ID = :ID
        AND F.EV = :EV -- since 1031
    INTO :KONYVELT, :VBDAT, :NJ;
    IF (KONYVELT = 1) THEN
        EXIT;

    FB = NULL;
    IF (EXISTS (SELECT 1 FROM FKVBIZ B WHERE B.ID = :FKVBIZ)) THEN
        FB = FKVBIZ;
    ELSE
    BEGIN
        FB = GEN_ID(FKVBIZ_ID_GEN, 1);
        INSERT INTO FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID)
        VALUES (:FB, :VBDAT, 'V', :THAZID, :FKVTIP, :ID);
    END

    FOR SELECT T.TETEL, T.FKVID, IIF(:FKVTIP = 0, R.NFK, T.FKVID), T.TKJEL, T.FT, T.MEGJ,
            T.JOGCIMID, P.SZAMLASZAM
        FROM VEGYEST T
        LEFT JOIN ROVAT R ON R.ID = T.FKVID
        LEFT JOIN SZREND S ON S.ID = T.FKVID
        LEFT JOIN PONT P ON P.ID = T.PONTID AND P.NJ = 'V' AND T.SZLAID > 0
        WHERE T.THAZID = :THAZID AND T.PARENTID = :ID
            AND T.EV = :EV -- since 1031
            AND ((:FKVTIP = 0 AND R.ID IS NOT NULL) OR (:FKVTIP <> 0 AND S.ID IS NOT NULL)
                -- An item on a key that is no account of these books is refused where its
                -- line is written, not left out: the books would not balance.
                OR COALESCE(T.FKVID, 0) <> 0 -- since 1105
            )
        ORDER BY T.FKVID, 3, T.TETEL
        INTO :TETEL, :FKVID, :NFK, :TKJEL, :FT, :MEGJ, :JCID, :SZAMLASZAM
    DO
        INSERT INTO FKVKARTON (TETEL, ID, FKVID, NFK, NJ, TKJEL, FT, DATUM, SZOVEG, THAZID,
            FKVTIP, BIZSZAM, JOGCIMID, FKVBIZ, SZAMLASZAM, BIZSZ)
        VALUES (:TETEL, GEN_ID(FKVKARTON_ID_GEN, 1), :FKVID, :NFK, :NJ, :TKJEL, :FT, :VBDAT,
            :MEGJ, :THAZID, :FKVTIP, :ID, :JCID, :FB, :SZAMLASZAM,
            SUBSTRING(:ID || '-' || :TETEL || '/' || EXTRACT(YEAR FROM :VBDAT) FROM 1 FOR 20));

    UPDATE VEGYESF F SET F.KONYVELT = 1, F.FKVBIZ = :FB
    WHERE F.THAZID = :THAZID AND F.ID = :ID
        AND F.EV = :EV -- since 1031
    ;
END
