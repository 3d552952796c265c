-- base
-- A fee type has one period per start date.
CREATE PROCEDURE IS_DIJ_DUPLICATED (ID INTEGER, KOD INTEGER, TOL DATE)
AS
BEGIN
    IF (TOL IS NULL) THEN
        EXCEPTION DUPLIKACIO 'Az érvényesség kezdetének megadása kötelező!';
    IF (EXISTS (SELECT 1 FROM DIJAK WHERE ID <> :ID AND KOD = :KOD AND TOL = :TOL)) THEN
        EXCEPTION DUPLIKACIO 'Ennél a díjtípusnál ezen a napon már kezdődik egy időszak!';
END
