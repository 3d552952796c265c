-- base
-- Removes one current-account line. An empty id or an id without a line is no error: the
-- delete triggers call it also for rows whose line is gone already.
CREATE PROCEDURE KARTON_DELETE (ID INTEGER)
AS
BEGIN
    DELETE FROM KARTON WHERE ID = :ID;
END
