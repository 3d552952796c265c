-- base
-- The legal titles that charge rules may charge (kinds 1 to 3).
CREATE VIEW ELOIRAS (ID, KOD, NEV) AS
SELECT ID, KOD, NEV FROM JOGCIM WHERE TIPUS BETWEEN 1 AND 3;
