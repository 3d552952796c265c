-- base
-- Units are named by their text elsewhere: an empty or repeated text is refused.
CREATE PROCEDURE ME_CHECK (ME VARCHAR(10), ID INTEGER)
AS
BEGIN
    IF (TRIM(COALESCE(ME, '')) = '') THEN
        EXCEPTION DUPLIKACIO 'A mennyiségi egység megadása kötelező!';
    IF (EXISTS (SELECT 1 FROM MEEGYS WHERE ID <> :ID AND UPPER(ME) = UPPER(:ME))) THEN
        EXCEPTION DUPLIKACIO 'Ilyen mennyiségi egység már van!';
END
