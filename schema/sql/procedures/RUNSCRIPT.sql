-- base
-- Runs one statement given as text; the upgrade steps pass whole definitions through it.
CREATE PROCEDURE RUNSCRIPT (CMD VARCHAR(4096))
AS
BEGIN
    EXECUTE STATEMENT :CMD;
END
