-- base
-- The open balance of one invoice from its settlement rows: MPS 'B' incoming, 'K' outgoing;
-- EV and HBBIZ name the invoice's referenced document. Double precision, so that large
-- invoices keep their forints. Older settlement rows had no year of their document.
CREATE PROCEDURE SZLAEGYENLEG (
    ThazId integer, Ev Integer, HBBIZ INTEGER, Mps varchar(1))
RETURNS (
    EFT FLOAT, TFT FLOAT, KFT FLOAT) -- base only
    EFT DOUBLE PRECISION, TFT DOUBLE PRECISION, KFT DOUBLE PRECISION) -- since 1032
AS
BEGIN
    SELECT COALESCE(SUM(CASE WHEN P.TKJEL = 'T' THEN P.FT ELSE 0 END), 0),
           COALESCE(SUM(CASE WHEN P.TKJEL = 'K' THEN P.FT ELSE 0 END), 0)
    FROM PONT P
    WHERE P.THAZID = :THAZID AND P.HBBIZSZAM = :HBBIZ AND P.MPS = :MPS
      AND P.HBEV = :EV -- since 1032
    INTO :TFT, :KFT;
    EFT = TFT - KFT;
END
