-- base
-- The cost-plan lines with the names of the main group, the group and the cost type.
CREATE VIEW KTGNTW (ID, THAZID, EV, FCS, FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, TENY,
    TERVSZORZO, IATERV, IATENY) AS
SELECT k.ID, k.THAZID, k.EV, k.FCS, s.NEV, k.CS, t.NEV, k.KTGN, n.NEV, k.ETENY, k.TERV, k.TENY,
    k.TERVSZORZO, k.IATERV, k.IATENY
FROM KTGNT k
LEFT JOIN SEGED s ON s.TABLA = 'KTGELSZ' AND s.KOD = k.FCS
LEFT JOIN KTGNTIP t ON t.ID = k.CS
LEFT JOIN KTGNEM n ON n.ID = k.KTGN;
