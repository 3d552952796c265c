-- base
-- Every relationship of a unit with the person's name and address; readers choose the
-- active and shown ones by AKTIV and MEGJELENITENDO.
CREATE VIEW LAKOKAPCS_AKTIV (ID, ALB_THAZ_ID, ALB_ID, LAKO_ID, LAKO_NEV, ALB_CIM, IRSZ, VAROS,
    CIM, AKTIV, MEGJELENITENDO) AS
SELECT l.ID, a.THAZ_ID, a.ID, l.LAKO_ID, l.NEV,
    CAST(TRIM(COALESCE(l.IRSZ || ' ', '') || COALESCE(l.VAROS || ' ', '') || COALESCE(l.CIM, ''))
        AS VARCHAR(160)),
    l.IRSZ, l.VAROS, l.CIM, l.AKTIV, l.MEGJELENITENDO
FROM ALB_LAKO_KAPCS l
INNER JOIN ALBETETEK a ON a.ID = l.ALB_ID;
