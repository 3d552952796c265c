-- Every posting line lands on an account of its own books, whichever road writes it: a title
-- made under the other kind of books would put it on a key that is no account there.
CREATE TRIGGER FKVKARTON_SZAMLA FOR FKVKARTON ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
DECLARE VARIABLE OKA VARCHAR(700);
BEGIN
    IF (UPDATING) THEN
        IF (NEW.FKVID IS NOT DISTINCT FROM OLD.FKVID
                AND NEW.FKVTIP IS NOT DISTINCT FROM OLD.FKVTIP) THEN
            EXIT;
    EXECUTE PROCEDURE KONYVSZAMLA_HIBA(NEW.FKVTIP, NEW.FKVID, NEW.JOGCIMID)
        RETURNING_VALUES :OKA;
    IF (OKA IS NOT NULL) THEN
        EXCEPTION HIBA 'A bizonylat nem könyvelhető: ' || OKA;
END
