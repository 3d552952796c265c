-- base
-- The year's actuals of the plan rows from the current-account ledger; rows the ledger does
-- not feed keep theirs.
CREATE PROCEDURE KTGNT_UPD (
    THAZID Integer, EV Smallint)
AS
DECLARE VARIABLE F INTEGER;
DECLARE VARIABLE C INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE S DOUBLE PRECISION;
BEGIN
    FOR SELECT W.KTGFCS, W.KTGCS, W.KTG, SUM(W.EFT) FROM KW W
        WHERE W.THAZID = :THAZID AND W.BIZEV = :EV AND W.KTGFCS IN (0, 1)
        GROUP BY W.KTGFCS, W.KTGCS, W.KTG
        INTO :F, :C, :N, :S
    DO
        UPDATE KTGNT K SET K.TENY = :S
        WHERE K.THAZID = :THAZID AND K.EV = :EV AND K.FCS = :F AND K.CS = :C AND K.KTGN = :N;
END
