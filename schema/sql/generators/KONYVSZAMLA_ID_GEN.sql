-- since 1105
-- The keys of new accounts of the chart and new journal-ledger rows, one sequence for both.
CREATE GENERATOR KONYVSZAMLA_ID_GEN;
