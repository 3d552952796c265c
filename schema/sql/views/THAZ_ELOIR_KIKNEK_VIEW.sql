-- The choices of the "for whom" field of a condominium charge rule: the fixed groups and
-- the rows of five code tables, each table in its own id range.
CREATE VIEW THAZ_ELOIR_KIKNEK_VIEW (ID, NEV)
AS
SELECT CAST(KOD AS INTEGER), CAST(NEV AS VARCHAR(50)) FROM SEGED WHERE TABLA = 'KIKNEK'
UNION
SELECT ID + 7, NEV FROM ORATIP
UNION
SELECT ID + 1000, CAST('Költséghely: ' || NEV AS VARCHAR(100)) FROM KTGH
UNION
SELECT ID + 2000, 'Tul.viszony: ' || NEV FROM TUL_VISZONY
UNION
SELECT ID + 3000, 'Alb.jelleg:  ' || NEV FROM ALB_JELLEG
UNION
SELECT ID + 4000, 'Komfortfok.: ' || NEV FROM KOMF_FOK;
