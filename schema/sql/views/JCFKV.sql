-- base
-- The posting rules of a legal title in single-entry books: one row per filled rule;
-- FKV is the journal-ledger row, NFK its column. The side is the rule's own; a rule stored
-- without one (the single-entry editor hides the sides) takes the side of its row.
CREATE VIEW JCFKV (ID, FKV, NFK, TK, SZAZ) AS
SELECT j.ID, j.FKV1, r.NFK, COALESCE(j.TK1, r.TK), j.SZAZ1
FROM JOGCIM j LEFT JOIN ROVAT r ON r.ID = j.FKV1 WHERE j.FKV1 > 0
UNION ALL
SELECT j.ID, j.FKV2, r.NFK, COALESCE(j.TK2, r.TK), j.SZAZ2
FROM JOGCIM j LEFT JOIN ROVAT r ON r.ID = j.FKV2 WHERE j.FKV2 > 0
UNION ALL
SELECT j.ID, j.FKV3, r.NFK, COALESCE(j.TK3, r.TK), j.SZAZ3
FROM JOGCIM j LEFT JOIN ROVAT r ON r.ID = j.FKV3 WHERE j.FKV3 > 0
UNION ALL
SELECT j.ID, j.FKV4, r.NFK, COALESCE(j.TK4, r.TK), j.SZAZ4
FROM JOGCIM j LEFT JOIN ROVAT r ON r.ID = j.FKV4 WHERE j.FKV4 > 0
UNION ALL
SELECT j.ID, j.FKV5, r.NFK, COALESCE(j.TK5, r.TK), j.SZAZ5
FROM JOGCIM j LEFT JOIN ROVAT r ON r.ID = j.FKV5 WHERE j.FKV5 > 0;
