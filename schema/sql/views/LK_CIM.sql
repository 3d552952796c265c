-- One row per unit and relationship; a unit without relationship gives one row.
CREATE VIEW LK_CIM (ID, THAZID, ALBID, LAKOID, NEV, VAROS, CIM, MEGJELENITENDO, JOGVEGID,
    JOGEND, JOGSTART, TULAJ, DIJFIZETO, TUL_HANYAD, THANYAD, AKTIV)
AS
SELECT K.ID, A.THAZ_ID, A.ID, K.LAKO_ID,
       COALESCE(K.NEV, ' Tulajdonost vegyen fel!'),
       K.VAROS,
       COALESCE(K.IRSZ, T.IRSZAM, '') || ' ' || COALESCE(K.VAROS, T.VAROS) || ' '
           || COALESCE(K.CIM,
                       T.UTCA || ' ' || T.HAZ
                       || CASE WHEN A.LEPCSOHAZ > ' ' THEN '/' || A.LEPCSOHAZ
                               ELSE CAST('' AS VARCHAR(1)) END
                       || CASE WHEN A.EM > ' ' THEN ' ' || A.EM
                               ELSE CAST('' AS VARCHAR(1)) END
                       || CASE WHEN A.AJTO > ' ' THEN '/' || A.AJTO
                               ELSE CAST('' AS VARCHAR(1)) END,
                       ''),
       K.MEGJELENITENDO, J.ID, J.JOGEND, L.JOGSTART, K.TULAJ, K.DIJFIZETO, A.TUL_HANYAD,
       L.THANYAD, K.AKTIV
FROM ALBETETEK A
JOIN THAZ T ON T.ID = A.THAZ_ID
LEFT JOIN ALB_LAKO_KAPCS K ON K.ALB_ID = A.ID
LEFT JOIN LAKOK L ON L.ID = K.LAKO_ID
LEFT JOIN JOGVEG J ON J.LAKOID = K.LAKO_ID AND J.ALBID = K.ALB_ID;
