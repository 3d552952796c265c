-- Stand-in of the base database with the columns of the final view; an upgrade step replaces it.
CREATE VIEW THAZ_ELOIR_KIKNEK_VIEW (ID, NEV) AS
SELECT CAST(KOD AS INTEGER), CAST(NEV AS VARCHAR(100)) FROM SEGED WHERE 1 = 0;
