-- base
-- The charge lines a month would get: per rule valid in the month (its months compared) and
-- whose person and legal title exist, the rule's amount times the days of the month that the
-- person's relationships to the unit cover, each relationship cut by its own end row, over
-- the days of the month, to the fillér; a rule charges its person at most once. Rules of the condominium and
-- every relationship, or, with ALBID, the rules of that unit and person and the relationships
-- shown for the unit. Lines of 0 are left out.
CREATE PROCEDURE ALB_ELOIR_HAVI_TETELEK (
    THAZID INTEGER, THO VARCHAR(6), TOL DATE, IG DATE, ALBID INTEGER, LAKOID INTEGER)
RETURNS (
    ALB_ID INTEGER, LAKO_ID INTEGER, JOGCIMID INTEGER, JOGCIMTIPUS INTEGER, PRIORITY SMALLINT,
    OSSZEG DOUBLE PRECISION)
AS
DECLARE VARIABLE HO INTEGER;
DECLARE VARIABLE N DOUBLE PRECISION;
DECLARE VARIABLE RULE_ID INTEGER;
DECLARE VARIABLE PREV_ID INTEGER;
DECLARE VARIABLE ALB INTEGER;
DECLARE VARIABLE LAKO INTEGER;
DECLARE VARIABLE JC INTEGER;
DECLARE VARIABLE JCTIP INTEGER;
DECLARE VARIABLE A DOUBLE PRECISION;
DECLARE VARIABLE PRIO SMALLINT;
DECLARE VARIABLE P_A DOUBLE PRECISION;
DECLARE VARIABLE S DATE;
DECLARE VARIABLE E DATE;
DECLARE VARIABLE LAST_E DATE;
DECLARE VARIABLE NAPOK INTEGER;
BEGIN
    HO = CAST(THO AS INTEGER);
    -- Floating point: the server divides integers without the fraction.
    N = CAST(IG - TOL + 1 AS DOUBLE PRECISION);
    PREV_ID = NULL;
    NAPOK = 0;
    -- An extra row after the last rule flushes it; the rows come by rule and then by the
    -- relationship's start, so the days of overlapping relationships count once.
    -- The end of each relationship is looked up by its own row, not grouped over every end.
    FOR SELECT E.ID, E.ALB_ID, E.LAKOID, E.ELOIR_ID, J.TIPUS, E.OSSZEG, E.PRIORITY,
               K.JOGSTART, (SELECT MIN(V.JOGEND) FROM JOGVEG V WHERE V.ALKID = K.ID)
        FROM ALB_ELOIR E
        JOIN JOGCIM J ON J.ID = E.ELOIR_ID
        JOIN LAKOK L ON L.ID = E.LAKOID
        JOIN ALB_LAKO_KAPCS K ON K.ALB_ID = E.ALB_ID AND K.LAKO_ID = E.LAKOID
        WHERE E.THAZ_ID = :THAZID
          AND (:ALBID IS NULL OR (E.ALB_ID = :ALBID AND E.LAKOID = :LAKOID
                                  AND K.MEGJELENITENDO = 1))
          AND EXTRACT(YEAR FROM E.TOL) * 100 + EXTRACT(MONTH FROM E.TOL) <= :HO
          AND EXTRACT(YEAR FROM E.IG) * 100 + EXTRACT(MONTH FROM E.IG) >= :HO
          AND K.JOGSTART <= :IG
        UNION ALL
        SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM RDB$DATABASE
        ORDER BY 1 NULLS LAST, 8
        INTO :RULE_ID, :ALB, :LAKO, :JC, :JCTIP, :A, :PRIO, :S, :E
    DO
    BEGIN
        IF (RULE_ID IS DISTINCT FROM PREV_ID) THEN
        BEGIN
            IF (PREV_ID IS NOT NULL AND NAPOK > 0) THEN
            BEGIN
                OSSZEG = CAST(NAPOK AS DOUBLE PRECISION) / N * P_A; -- before 1106
                OSSZEG = KEREKIT(CAST(NAPOK AS DOUBLE PRECISION) / N * P_A, 2); -- since 1106
                IF (OSSZEG <> 0) THEN
                    SUSPEND;
            END
            PREV_ID = RULE_ID;
            ALB_ID = ALB;
            LAKO_ID = LAKO;
            JOGCIMID = JC;
            JOGCIMTIPUS = JCTIP;
            PRIORITY = PRIO;
            P_A = A;
            NAPOK = 0;
            LAST_E = TOL - 1;
        END
        IF (RULE_ID IS NOT NULL) THEN
        BEGIN
            IF (S < TOL) THEN
                S = TOL;
            IF (E IS NULL OR E > IG) THEN
                E = IG;
            IF (E > LAST_E AND E >= S) THEN
            BEGIN
                IF (S <= LAST_E) THEN
                    S = LAST_E + 1;
                NAPOK = NAPOK + (E - S + 1);
                LAST_E = E;
            END
        END
    END
END
