-- base
-- One opening row of the ledger (NJ 'N') per own account or cash desk; BANKTIPUS is set
-- exactly for bank accounts. The row is written as the account's statement reads: its
-- credit (KFT) is money on the account, its debit (TFT) money owed, so the opening balance
-- NYITO is credit minus debit.
CREATE VIEW BANKNYITO (ID, BNKID, NEV, BANKSZAM, DATUM, NYITO, BANKTIPUS, TARTOZIK, KOVETEL,
    THAZID) AS
SELECT k.ID, k.BNKID, sb.NEV, sb.BANKSZAM, k.BIZDATUM,
    COALESCE(k.KFT, 0) - COALESCE(k.TFT, 0),
    CASE WHEN sb.BANKID IS NOT NULL THEN COALESCE(sb.TIPUS, 0) END,
    k.TFT, k.KFT, k.THAZID
FROM KARTON k
INNER JOIN SAJAT_BANKOK sb ON sb.ID = k.BNKID
WHERE k.NJ = 'N';
