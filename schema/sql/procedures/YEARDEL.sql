-- A year goes with the ranges of every condominium, but only while no document of any kind
-- belongs to it: a dated ledger line, an invoice, a voucher, a bank statement or a posting.
CREATE PROCEDURE YEARDEL (
    Ev integer)
RETURNS (
    Ret INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM KARTON WHERE EXTRACT(YEAR FROM BIZDATUM) = :EV)
        OR EXISTS (SELECT 1 FROM BESZLAF WHERE EV = :EV)
        OR EXISTS (SELECT 1 FROM KISZLAF WHERE EV = :EV)
        OR EXISTS (SELECT 1 FROM VEGYESF WHERE EV = :EV)
        OR EXISTS (SELECT 1 FROM BNKSUM WHERE EV = :EV)
        OR EXISTS (SELECT 1 FROM FKVBIZ WHERE EXTRACT(YEAR FROM DATUM) = :EV)) THEN
        EXCEPTION HIBA EV || ' év nem törölhető, forgalmi adatokat tartalmaz!';
    DELETE FROM BIZS WHERE EV = :EV;
    DELETE FROM YEARS WHERE EV = :EV;
    RET = EV;
END
