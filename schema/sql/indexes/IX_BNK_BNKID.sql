-- since 1105
-- The items of a bank statement.
CREATE INDEX IX_BNK_BNKID ON BNK (BNKID, TETEL);
