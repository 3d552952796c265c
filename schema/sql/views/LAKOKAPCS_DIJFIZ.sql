-- One row per unit and relationship; a unit without relationship gives one row.
CREATE VIEW LAKOKAPCS_DIJFIZ (ID, ALB_THAZ_ID, ALB_ID, LAKO_ID, LAKO_NEV, ALB_CIM, IRSZ, VAROS,
    CIM, AKTIV, MEGJELENITENDO, DIJFIZETO, ALBSZAM)
AS
SELECT K.ID, A.THAZ_ID, A.ID, K.LAKO_ID,
       COALESCE(K.NEV, ' Tulajdonost vegyen fel!'),
       CASE WHEN K.ID > 0 THEN K.IRSZ || ' ' || K.VAROS || ' ' || K.CIM
            ELSE T.IRSZAM || ' ' || T.VAROS || ' ' || T.UTCA || ' ' || T.HAZ
                 || CASE WHEN A.LEPCSOHAZ > ' ' THEN '/' || A.LEPCSOHAZ
                         ELSE CAST('' AS VARCHAR(1)) END
                 || CASE WHEN A.EM > ' ' THEN ' ' || A.EM
                         ELSE CAST('' AS VARCHAR(1)) END
                 || CASE WHEN A.AJTO > ' ' THEN '/' || A.AJTO
                         ELSE CAST('' AS VARCHAR(1)) END
       END,
       K.IRSZ, K.VAROS, K.CIM, K.AKTIV, K.MEGJELENITENDO, K.DIJFIZETO, A.ALBSZAM
FROM ALBETETEK A
JOIN THAZ T ON T.ID = A.THAZ_ID
LEFT JOIN ALB_LAKO_KAPCS K ON K.ALB_ID = A.ID;
