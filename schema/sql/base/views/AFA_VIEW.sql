-- Stand-in of the base database with the columns of the final view; an upgrade step replaces it.
CREATE VIEW AFA_VIEW (ID, KULCS, NEV, TIPUS, AFATIPUS, TOL, IG, KONYVELES, AFAJEL) AS
SELECT a.ID, a.KULCS, a.NEV, a.TIPUS, CAST(NULL AS VARCHAR(100)), a.TOL, a.IG, a.KONYVELES,
    CAST(NULL AS VARCHAR(2))
FROM AFA a
WHERE 1 = 0;
