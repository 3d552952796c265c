-- base
-- The code proposed for a new partner: one above the greatest code made of digits alone
-- (codes of letters are not counted), 1 when there is none.
CREATE PROCEDURE PARTNER_MAXCODE
RETURNS (NEWID INTEGER)
AS
DECLARE VARIABLE K VARCHAR(20);
DECLARE VARIABLE N BIGINT;
BEGIN
    N = 0;
    FOR SELECT TRIM(KOD) FROM PARTNEREK INTO :K DO
    BEGIN
        IF (K SIMILAR TO '[0-9]{1,9}') THEN
            IF (CAST(K AS BIGINT) > N) THEN
                N = CAST(K AS BIGINT);
    END
    NEWID = N + 1;
END
