-- Re-chains the bank statements of one account from its opening balance: each statement
-- dated on or after the opening day, in date and number order, opens with the running
-- balance and closes with it plus credits minus debits. Without an opening row nothing
-- changes. DATUM is the start of management the callers pass; the opening row's own day
-- decides where the run starts.
CREATE PROCEDURE BNKSUMCHECK2 (
    DATUM DATE, BNKID INTEGER, THAZID INTEGER)
AS
DECLARE VARIABLE TOL DATE;
DECLARE VARIABLE EGYENLEG DOUBLE PRECISION;
DECLARE VARIABLE SID INTEGER;
DECLARE VARIABLE T DOUBLE PRECISION;
DECLARE VARIABLE K DOUBLE PRECISION;
DECLARE VARIABLE VAN INTEGER;
BEGIN
    VAN = 0;
    FOR SELECT FIRST 1 N.NYITO, N.DATUM FROM BANKNYITO N
        WHERE N.BNKID = :BNKID AND N.BANKTIPUS IS NOT NULL AND N.THAZID = :THAZID
        ORDER BY N.ID
        INTO :EGYENLEG, :TOL
    DO
        VAN = 1;
    IF (VAN = 0) THEN
        EXIT;
    EGYENLEG = COALESCE(EGYENLEG, 0);
    TOL = COALESCE(TOL, DATE '1900-01-01');
    FOR SELECT S.ID, COALESCE(S.TARTOZIK, 0), COALESCE(S.KOVETEL, 0) FROM BNKSUM S
        WHERE S.THAZID = :THAZID AND S.BANKID = :BNKID AND S.NJ = 'B' AND S.BANKNAP >= :TOL
        ORDER BY S.BANKNAP, S.BANKNAPLO
        INTO :SID, :T, :K
    DO
    BEGIN
        UPDATE BNKSUM S SET S.NYITO = :EGYENLEG, S.ZARO = :EGYENLEG + :T - :K
        WHERE S.ID = :SID;
        EGYENLEG = EGYENLEG + T - K;
    END
END
