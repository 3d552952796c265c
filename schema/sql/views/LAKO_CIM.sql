-- base
-- One row per unit: the person shown for the unit and that person's address.
CREATE VIEW LAKO_CIM (ALBID, NEV, VAROS, CIM) AS
SELECT a.ID, COALESCE(a.NEV, p.NEV), CAST(TRIM(COALESCE(p.IRSZ || ' ', '') || COALESCE(p.VAROS, ''))
    AS VARCHAR(60)), p.CIM
FROM ALBETETEK a
LEFT JOIN LAKOK p ON p.ID = a.LAKO_ID;
