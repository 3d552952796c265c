-- base
-- Numbers a voucher's items 1, 2, 3 ... in their present order; each changed number is an
-- update, so the items' ledger lines and settlement entries take their new references.
CREATE PROCEDURE VEGYEST_RETET (
    THAZID INTEGER, EV INTEGER, PARENTID INTEGER)
AS
DECLARE VARIABLE N SMALLINT;
DECLARE VARIABLE TID INTEGER;
DECLARE VARIABLE TT SMALLINT;
BEGIN
    N = 0;
    FOR SELECT T.ID, T.TETEL FROM VEGYEST T
        WHERE T.THAZID = :THAZID AND T.PARENTID = :PARENTID
            AND T.EV = :EV -- since 1031
        ORDER BY T.TETEL, T.ID
        INTO :TID, :TT
    DO
    BEGIN
        N = N + 1;
        IF (TT IS DISTINCT FROM N) THEN
            UPDATE VEGYEST T SET T.TETEL = :N
            WHERE T.THAZID = :THAZID AND T.ID = :TID
                AND T.EV = :EV -- since 1031
            ;
    END
END
