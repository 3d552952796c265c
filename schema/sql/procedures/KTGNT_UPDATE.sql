-- base
-- Stores the row editor's values into plan row ID. With MIND = 1 every plan row of the
-- condominium and year gets the multiplier and the next year's plan TERVSZORZO % of its
-- actual, rounded to DECS digits as the program rounds on the client: DECS >= 0 decimals
-- (halves away from zero), DECS < 0 to 10, 100... forints with halves to the even neighbour.
CREATE PROCEDURE KTGNT_UPDATE (
    ID Integer, THAZID Integer, EV Integer, FCS Integer, CS Integer, KTGN Integer,
    ETENY Double Precision, TERV Double Precision, TENY Double Precision,
    TERVSZORZO Double Precision, IATERV Double Precision, MIND Integer, DECS Integer)
AS
DECLARE VARIABLE RID INTEGER;
DECLARE VARIABLE RTENY DOUBLE PRECISION;
DECLARE VARIABLE V DOUBLE PRECISION;
DECLARE VARIABLE P DOUBLE PRECISION;
DECLARE VARIABLE F DOUBLE PRECISION;
DECLARE VARIABLE R DOUBLE PRECISION;
BEGIN
    UPDATE KTGNT K SET K.ETENY = :ETENY, K.TERV = :TERV, K.TENY = :TENY,
        K.TERVSZORZO = :TERVSZORZO, K.IATERV = :IATERV
    WHERE K.ID = :ID;
    IF (MIND = 1) THEN
    BEGIN
        P = CASE WHEN DECS >= 0 THEN 1 WHEN DECS = -1 THEN 10 WHEN DECS = -2 THEN 100
                 WHEN DECS = -3 THEN 1000 WHEN DECS = -4 THEN 10000 ELSE 100000 END;
        FOR SELECT K.ID, K.TENY FROM KTGNT K
            WHERE K.THAZID = :THAZID AND K.EV = :EV
            INTO :RID, :RTENY
        DO
        BEGIN
            V = TERVSZORZO * 0.01 * COALESCE(RTENY, 0);
            IF (DECS >= 0) THEN
                V = ROUND(V, DECS); -- before 1106
                V = KEREKIT(V, DECS); -- since 1106
            ELSE
            BEGIN
                F = FLOOR(V / P);
                IF (V > (F + 0.5) * P) THEN
                    F = F + 1;
                ELSE IF (V = (F + 0.5) * P) THEN
                BEGIN
                    R = ABS(F + 0.5);
                    WHILE (R >= 2) DO
                        R = R / 2;
                    WHILE (R < 1) DO
                        R = R * 2;
                    IF (P = 1000 AND R >= 64e0 / 49e0) THEN
                    BEGIN
                        IF (F < 0) THEN
                            F = F + 1;
                    END
                    ELSE IF (MOD(CAST(F AS BIGINT), 2) <> 0) THEN
                        F = F + 1;
                END
                V = F * P;
            END
            UPDATE KTGNT K SET K.TERVSZORZO = :TERVSZORZO, K.IATERV = :V WHERE K.ID = :RID;
        END
    END
END
