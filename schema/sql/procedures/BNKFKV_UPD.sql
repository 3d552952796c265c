-- base
-- Posts a bank statement: one posting document (NJ 'B', dated on the statement's day, BIZID the
-- statement) and, for every counter line of an item (FIZETES_ELLENSOR: the partner's account of
-- the invoice it pays, else its legal title's bank rule, BNKTK side, BNKFKV account, BNKSZAZ
-- percentage), two balanced lines: the counter line and the same amount on the own account's
-- KONYVKAPCS on the other side. The account goes to FKVID; in single entry it is a
-- journal-ledger row and NFK takes that row's column, as every other posting writes it, so the
-- journal-ledger lists and the closing see it; each line goes on the row of its own side
-- (ROVAT_OLDAL), so money out lands on the decrease row of the bank or the cash desk, and a
-- line against its row's side with no such row (a refund) lowers the row's column. A live item
-- with neither refuses the posting. The head is
-- marked posted with the document's id; a posting it held already is replaced, so nothing is
-- posted twice.
CREATE PROCEDURE BNKFKV_UPD (
    FKVBIZ INTEGER, ID INTEGER, THAZID INTEGER, FKVTIP SMALLINT)
AS
DECLARE VARIABLE NAP DATE;
DECLARE VARIABLE NAPLO INTEGER;
DECLARE VARIABLE EV INTEGER;
DECLARE VARIABLE SAJAT INTEGER;
DECLARE VARIABLE REGI INTEGER;
DECLARE VARIABLE BIZ INTEGER;
DECLARE VARIABLE SOR INTEGER;
DECLARE VARIABLE TETEL INTEGER;
DECLARE VARIABLE JCID INTEGER;
DECLARE VARIABLE MEGJ VARCHAR(100);
DECLARE VARIABLE FT DOUBLE PRECISION;
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE FKV INTEGER;
DECLARE VARIABLE FKVNFK INTEGER;
DECLARE VARIABLE SAJATNFK INTEGER;
DECLARE VARIABLE SOR_FKV INTEGER; -- since 1105
DECLARE VARIABLE SOR_SAJAT INTEGER; -- since 1105
DECLARE VARIABLE SZAZ DOUBLE PRECISION;
DECLARE VARIABLE OSSZEG DOUBLE PRECISION;
DECLARE VARIABLE MASIK VARCHAR(1);
DECLARE VARIABLE SZOVEG VARCHAR(20);
DECLARE VARIABLE MPS VARCHAR(1);
DECLARE VARIABLE SZLAEV INTEGER;
DECLARE VARIABLE SZLAID INTEGER;
DECLARE VARIABLE TKJEL VARCHAR(1);
DECLARE VARIABLE SOR_TK VARCHAR(1); -- since 1105
DECLARE VARIABLE SOR_MASIK VARCHAR(1); -- since 1105
DECLARE VARIABLE ELOJEL SMALLINT; -- since 1105
DECLARE VARIABLE ELOJEL_SAJAT SMALLINT; -- since 1105
DECLARE VARIABLE N INTEGER; -- since 1105
DECLARE VARIABLE JOGNEV VARCHAR(200); -- since 1105
DECLARE VARIABLE OSSZES DOUBLE PRECISION; -- since 1105
DECLARE VARIABLE OKA VARCHAR(500); -- since 1105
BEGIN
    SELECT S.BANKNAP, S.BANKNAPLO, EXTRACT(YEAR FROM S.BANKNAP), SB.KONYVKAPCS, S.FKVBIZ
    FROM BNKSUM S LEFT JOIN SAJAT_BANKOK SB ON SB.ID = S.BANKID
    WHERE S.ID = :ID AND S.THAZID = :THAZID
    INTO :NAP, :NAPLO, :EV, :SAJAT, :REGI;
    IF (COALESCE(REGI, 0) > 0) THEN
        EXECUTE PROCEDURE BNKFKV_DEL(:REGI, :ID, :THAZID, :FKVTIP);
    SAJATNFK = NULL;
    IF (FKVTIP <> 1) THEN
        SELECT R.NFK FROM ROVAT R WHERE R.ID = :SAJAT INTO :SAJATNFK;
    BIZ = GEN_ID(FKVBIZ_ID_GEN, 1);
    INSERT INTO FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID)
    VALUES (:BIZ, :NAP, 'B', :THAZID, :FKVTIP, :ID);
    SOR = 0;
    FOR SELECT B.TETEL, B.JOGCIMID, B.MEGJ,
            B.MPS, B.SZLAEV, B.SZLAID, B.TKJEL, -- since 1105
            B.FT, J.BNKTK, J.BNKFKV, J.BNKSZAZ
            , J.KOD || ': ' || J.NEV -- since 1105
        FROM BNK B JOIN JOGCIM_VIEW J ON J.ID = B.JOGCIMID -- base only
        WHERE B.BNKID = :ID AND J.BNKTK IN ('T', 'K') AND COALESCE(J.BNKFKV, 0) > 0 -- base only
            AND COALESCE(J.BNKSZAZ, 0) <> 0 -- base only
        FROM BNK B LEFT JOIN JOGCIM_VIEW J ON J.ID = B.JOGCIMID -- since 1105
        WHERE B.BNKID = :ID -- since 1105
        ORDER BY B.TETEL
        INTO :TETEL, :JCID, :MEGJ,
            :MPS, :SZLAEV, :SZLAID, :TKJEL, -- since 1105
            :FT, :TK, :FKV, :SZAZ
            , :JOGNEV -- since 1105
    DO
    BEGIN
        OSSZEG = ROUND(COALESCE(FT, 0) * SZAZ * 0.01, 2); -- base only
        N = 0; -- since 1105
        OSSZES = 0; -- since 1105
        FOR SELECT E.TK, E.FKV, E.OSSZEG FROM FIZETES_ELLENSOR(:THAZID, :FKVTIP, :MPS, -- since 1105
                :SZLAEV, :SZLAID, :FT, :TKJEL, :TK, :FKV, :SZAZ, :JCID) E -- since 1105
            INTO :TK, :FKV, :OSSZEG DO -- since 1105
        BEGIN
            N = N + 1; -- since 1105
            OSSZES = OSSZES + OSSZEG; -- since 1105
            FKVNFK = NULL;
            IF (TK = 'T') THEN
                MASIK = 'K';
            ELSE
                MASIK = 'T';
            IF (FKVTIP <> 1) THEN -- base only
                SELECT R.NFK FROM ROVAT R WHERE R.ID = :FKV INTO :FKVNFK; -- base only
            SOR_FKV = FKV; -- since 1105
            SOR_SAJAT = SAJAT; -- since 1105
            SOR_TK = TK; -- since 1105
            SOR_MASIK = MASIK; -- since 1105
            ELOJEL = 1; -- since 1105
            ELOJEL_SAJAT = 1; -- since 1105
            IF (FKVTIP <> 1) THEN -- since 1105
            BEGIN -- since 1105
                EXECUTE PROCEDURE ROVAT_OLDAL(:FKV, :TK) -- since 1105
                    RETURNING_VALUES :SOR_FKV, :FKVNFK, :SOR_TK, :ELOJEL; -- since 1105
                EXECUTE PROCEDURE ROVAT_OLDAL(:SAJAT, :MASIK) -- since 1105
                    RETURNING_VALUES :SOR_SAJAT, :SAJATNFK, :SOR_MASIK, :ELOJEL_SAJAT; -- since 1105
            END -- since 1105
            SZOVEG = SUBSTRING(COALESCE(NAPLO, 0) || '-' || COALESCE(TETEL, 0) || '/'
                || COALESCE(EV, 0) FROM 1 FOR 20);
            SOR = SOR + 1;
            INSERT INTO FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID,
                NFK, JOGCIMID, SZOVEG, BIZSZAM, BIZSZ)
            VALUES (GEN_ID(FKVKARTON_ID_GEN, 1), :BIZ, :SOR, :THAZID, :FKVTIP, 'B', :NAP,
                :TK, :OSSZEG, :FKV, :FKVNFK, :JCID, :MEGJ, -- base only
                :SOR_TK, :OSSZEG * :ELOJEL, :SOR_FKV, :FKVNFK, :JCID, :MEGJ, -- since 1105
                SUBSTRING(COALESCE(:NAPLO, 0) FROM 1 FOR 6), :SZOVEG);
            SOR = SOR + 1;
            INSERT INTO FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID,
                NFK, JOGCIMID, SZOVEG, BIZSZAM, BIZSZ)
            VALUES (GEN_ID(FKVKARTON_ID_GEN, 1), :BIZ, :SOR, :THAZID, :FKVTIP, 'B', :NAP,
                :MASIK, :OSSZEG, :SAJAT, :SAJATNFK, :JCID, -- base only
                :SOR_MASIK, :OSSZEG * :ELOJEL_SAJAT, :SOR_SAJAT, :SAJATNFK, :JCID, -- since 1105
                :MEGJ, SUBSTRING(COALESCE(:NAPLO, 0) FROM 1 FOR 6), :SZOVEG);
        END
        -- A live item whose title gives no line, or leaves part of the money out of the
        -- books, is refused with what to change in the title.
        EXECUTE PROCEDURE FIZETES_SZABALY_HIBA(:JCID, 0, :FKVTIP, :N, :OSSZES, :FT) -- since 1105
            RETURNING_VALUES :OKA; -- since 1105
        IF (OKA IS NOT NULL) THEN -- since 1105
            EXCEPTION HIBA 'A bankkivonat ' || COALESCE(TETEL, 0) || '. tétele' || ' (' -- since 1105
                || COALESCE(JOGNEV, 'jogcím nélkül') || ') nem könyvelhető: ' || OKA; -- since 1105
    END
    UPDATE BNKSUM S SET S.KONYVELT = 1, S.FKVBIZ = :BIZ WHERE S.ID = :ID;
END
