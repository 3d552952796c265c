-- base
-- Invoice lines keep their own copy of the item's text: an item can always go.
CREATE PROCEDURE TERMEK_DELETE (ID INTEGER)
AS
BEGIN
    DELETE FROM TERMEK WHERE ID = :ID;
END
