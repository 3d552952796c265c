-- Copies the chart of accounts into the scratch table under the run's number UID, each account
-- with its debit and credit turnover of the condominium between TOL and IG ("yyyy.mm.dd"); an
-- account without lines gets null sums. With NZT = 1 the year-end closing lines of year EV
-- (text EV || ' záró tétel') are left out.
CREATE PROCEDURE SZREND_COPY (
    THAZID Integer, EV Varchar(4), TOL Varchar(10), IG Varchar(10), NZT Smallint, UID Integer)
AS
DECLARE VARIABLE D1 DATE;
DECLARE VARIABLE D2 DATE;
DECLARE VARIABLE ZARO VARCHAR(20);
BEGIN
    D1 = CAST(TOL AS DATE);
    D2 = CAST(IG AS DATE);
    ZARO = EV || ' záró tétel';
    INSERT INTO SZREND_TEMP (ID, FKV, RNEV, NEV, CSOP, FA, PARENTID, BESOROLAS, UID, TFT, KFT)
    SELECT S.ID, S.FKV, S.RNEV, S.NEV, S.CSOP, S.FA, S.PARENTID, S.BESOROLAS, :UID,
        (SELECT SUM(K.TFT) FROM FKVKARTON K
         WHERE K.FKVID = S.ID AND K.THAZID = :THAZID AND K.DATUM BETWEEN :D1 AND :D2
             AND (:NZT IS DISTINCT FROM 1 OR K.SZOVEG IS DISTINCT FROM :ZARO)),
        (SELECT SUM(K.KFT) FROM FKVKARTON K
         WHERE K.FKVID = S.ID AND K.THAZID = :THAZID AND K.DATUM BETWEEN :D1 AND :D2
             AND (:NZT IS DISTINCT FROM 1 OR K.SZOVEG IS DISTINCT FROM :ZARO))
    FROM SZREND S;
END
