-- since 1030
-- The business years from 2004 (an empty ledger) to the current calendar year.
EXECUTE BLOCK AS
    DECLARE Y INTEGER = 2004;
BEGIN
    WHILE (Y <= EXTRACT(YEAR FROM CURRENT_DATE)) DO
    BEGIN
        INSERT INTO YEARS (EV) VALUES (:Y);
        Y = Y + 1;
    END
END
^
