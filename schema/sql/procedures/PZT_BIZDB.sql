-- base
-- The number of receipt (TDB) and payment (KDB) vouchers of a condominium's cash days of a
-- year between two dates: every cash desk, voided vouchers too; a number counts once.
CREATE PROCEDURE PZT_BIZDB (
    THAZID INTEGER, EV INTEGER, TOL DATE, IG DATE)
RETURNS (
    TDB INTEGER, KDB INTEGER)
AS
DECLARE VARIABLE TK VARCHAR(1);
DECLARE VARIABLE SZAM INTEGER;
DECLARE VARIABLE ELOZO INTEGER;
DECLARE VARIABLE DB INTEGER;
BEGIN
    TDB = 0;
    KDB = 0;
    FOR SELECT 'T' FROM RDB$DATABASE UNION ALL SELECT 'K' FROM RDB$DATABASE INTO :TK DO
    BEGIN
        ELOZO = 0;
        DB = 0;
        FOR SELECT P.PBIZ FROM PZT P JOIN BNKSUM S ON S.ID = P.PZTID
            WHERE S.THAZID = :THAZID AND P.TKJEL = :TK
                AND S.EV = :EV -- since 1030
                AND EXTRACT(YEAR FROM S.BANKNAP) = :EV -- base only
                AND S.BANKNAP BETWEEN :TOL AND :IG
            ORDER BY P.PBIZ
            INTO :SZAM
        DO
        BEGIN
            IF (SZAM IS DISTINCT FROM ELOZO) THEN
                DB = DB + 1;
            ELOZO = SZAM;
        END
        IF (TK = 'T') THEN
            TDB = DB;
        ELSE
            KDB = DB;
    END
END
