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
DECLARE VARIABLE FKVID INTEGER;
DECLARE VARIABLE TFT DOUBLE PRECISION;
DECLARE VARIABLE KFT DOUBLE PRECISION;
BEGIN
    D1 = CAST(TOL AS DATE);
    D2 = CAST(IG AS DATE);
    ZARO = EV || ' záró tétel';
    INSERT INTO SZREND_TEMP (ID, FKV, RNEV, NEV, CSOP, FA, PARENTID, BESOROLAS, UID)
    SELECT S.ID, S.FKV, S.RNEV, S.NEV, S.CSOP, S.FA, S.PARENTID, S.BESOROLAS, :UID
    FROM SZREND S;
    -- The turnover in one pass over the condominium's lines of the period, by account; each
    -- account's copy found by its index. The account is grouped as an expression, so that the
    -- lines are read by condominium and date and sorted, not walked in account order over
    -- every year of every condominium.
    FOR SELECT K.FKVID + 0, SUM(K.TFT), SUM(K.KFT) FROM FKVKARTON K
        WHERE K.THAZID = :THAZID AND K.DATUM BETWEEN :D1 AND :D2
            AND (:NZT IS DISTINCT FROM 1 OR K.SZOVEG IS DISTINCT FROM :ZARO)
        GROUP BY 1
        INTO :FKVID, :TFT, :KFT
    DO
        UPDATE SZREND_TEMP SET TFT = :TFT, KFT = :KFT WHERE UID = :UID AND ID = :FKVID;
END
