-- The counter lines of a bank or cash item, on the side opposite to the money's. In
-- double-entry books an item that pays an invoice (MPS 'K' outgoing, 'B' incoming, SZLAID its
-- number) clears the accounts on which that invoice's posting put the partner's side, the
-- receivable or the payable, whatever its own title: by the rules of the invoice's item titles,
-- the item's amount shared in the proportion of the invoice's lines, rounded so that the shares
-- add up to the amount. Single-entry books never post invoices, so there the payment is the
-- revenue or the cost: it takes its own title's rule like any other item. Any other item, and
-- one whose invoice gives no such line, takes its title's rule (account JCFKV, percentage
-- JCSZAZ) on the side opposite to the item's money (TKJEL; JCTK when the item has none);
-- without a rule it gives no line. In single-entry books a rule on a row of a money column
-- (bank, cash: the title window offers them) only says that the money moves: the counter
-- lines are then the title's posting rows 1 to 5 (JOGCIMID), each with its percentage of
-- the amount, rounded so that shares of 100 % add up to the amount.
CREATE PROCEDURE FIZETES_ELLENSOR (
    THAZID INTEGER, FKVTIP SMALLINT, MPS VARCHAR(1), SZLAEV INTEGER, SZLAID INTEGER,
    FT DOUBLE PRECISION, TKJEL VARCHAR(1), JCTK VARCHAR(1), JCFKV INTEGER,
    JCSZAZ DOUBLE PRECISION, JOGCIMID INTEGER)
RETURNS (TK VARCHAR(1), FKV INTEGER, OSSZEG DOUBLE PRECISION)
AS
DECLARE VARIABLE OLDAL VARCHAR(1);
DECLARE VARIABLE RESZ DOUBLE PRECISION;
DECLARE VARIABLE EGESZ DOUBLE PRECISION;
DECLARE VARIABLE ADDIG DOUBLE PRECISION;
DECLARE VARIABLE KIADVA DOUBLE PRECISION;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE PENZSOR SMALLINT;
BEGIN
    N = 0;
    IF (FKVTIP = 1 AND COALESCE(SZLAID, 0) > 0 AND MPS IN ('K', 'B')) THEN
    BEGIN
        -- An outgoing invoice puts its partner on the debit side, an incoming one on the
        -- credit side; money in (item 'T') clears it on the credit side.
        OLDAL = IIF(MPS = 'K', 'T', 'K');
        TK = IIF(TKJEL = 'K', 'T', 'K');
        ADDIG = 0;
        KIADVA = 0;
        FOR SELECT L.FKV, L.RESZ, SUM(L.RESZ) OVER ()
            FROM (SELECT R.FKV, SUM(T.BRUTTOFT * (R.SZAZ / 100)) AS RESZ
                  FROM (SELECT 'K' AS MPS, K.THAZID, K.EV, K.BIZSZAM, K.JOGCIMID, K.BRUTTOFT
                        FROM KISZLAT K
                        UNION ALL
                        SELECT 'B', B.THAZID, B.EV, B.BIZSZAM, B.JOGCIMID, B.BRUTTOFT
                        FROM BESZLAT B) T
                  JOIN JCFKV1 R ON R.ID = T.JOGCIMID AND R.TK = :OLDAL
                  WHERE T.MPS = :MPS AND T.THAZID = :THAZID AND T.EV = :SZLAEV
                      AND T.BIZSZAM = :SZLAID
                  GROUP BY R.FKV
                  HAVING SUM(T.BRUTTOFT * (R.SZAZ / 100)) <> 0) L
            ORDER BY L.FKV
            INTO :FKV, :RESZ, :EGESZ
        DO
        BEGIN
            IF (EGESZ <> 0) THEN
            BEGIN
                ADDIG = ADDIG + RESZ;
                OSSZEG = ROUND(ROUND(COALESCE(FT, 0) * ADDIG / EGESZ, 2) - KIADVA, 2); -- before 1106
                OSSZEG = KEREKIT(KEREKIT(COALESCE(FT, 0) * ADDIG / EGESZ, 2) - KIADVA, 2); -- since 1106
                KIADVA = KIADVA + OSSZEG;
                N = N + 1;
                SUSPEND;
            END
        END
    END
    PENZSOR = 0;
    IF (N = 0 AND FKVTIP <> 1 AND COALESCE(JCFKV, 0) > 0) THEN
        SELECT 1, IIF(R.TK = 'K', 'T', 'K') FROM ROVAT R
        WHERE R.ID = :JCFKV AND R.NFK BETWEEN 1 AND 5
        INTO :PENZSOR, :OLDAL;
    IF (PENZSOR = 1) THEN
    BEGIN
        TK = CASE TKJEL WHEN 'T' THEN 'K' WHEN 'K' THEN 'T' ELSE OLDAL END;
        ADDIG = 0;
        KIADVA = 0;
        FOR SELECT J.FKV, J.SZAZ FROM JCFKV J
            WHERE J.ID = :JOGCIMID AND COALESCE(J.SZAZ, 0) <> 0
            ORDER BY J.FKV
            INTO :FKV, :RESZ
        DO
        BEGIN
            ADDIG = ADDIG + RESZ;
            OSSZEG = ROUND(ROUND(COALESCE(FT, 0) * ADDIG * 0.01, 2) - KIADVA, 2); -- before 1106
            OSSZEG = KEREKIT(KEREKIT(COALESCE(FT, 0) * ADDIG * 0.01, 2) - KIADVA, 2); -- since 1106
            KIADVA = KIADVA + OSSZEG;
            N = N + 1;
            SUSPEND;
        END
    END
    ELSE IF (N = 0 AND JCTK IN ('T', 'K') AND COALESCE(JCFKV, 0) > 0
            AND COALESCE(JCSZAZ, 0) <> 0) THEN
    BEGIN
        -- The counter line stands against the money: a refund (money out of a payment's title,
        -- money in of a cost's) reverses the title's usual way instead of repeating it.
        TK = CASE TKJEL WHEN 'T' THEN 'K' WHEN 'K' THEN 'T' ELSE JCTK END;
        FKV = JCFKV;
        OSSZEG = ROUND(COALESCE(FT, 0) * JCSZAZ * 0.01, 2); -- before 1106
        OSSZEG = KEREKIT(COALESCE(FT, 0) * JCSZAZ * 0.01, 2); -- since 1106
        SUSPEND;
    END
END
