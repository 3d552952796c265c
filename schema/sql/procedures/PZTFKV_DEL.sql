-- base
-- Takes a cash day's posting back: the posting document FKVBIZ (only when it is this day's
-- own, NJ 'P') with its lines; the day is marked not posted, so it can be reopened.
CREATE PROCEDURE PZTFKV_DEL (
    FKVBIZ INTEGER, ID INTEGER, THAZID INTEGER, FKVTIP SMALLINT)
AS
BEGIN
    DELETE FROM FKVKARTON K WHERE K.FKVBIZ = :FKVBIZ AND EXISTS (SELECT 1 FROM FKVBIZ F
        WHERE F.ID = :FKVBIZ AND F.NJ = 'P' AND F.BIZID = :ID);
    DELETE FROM FKVBIZ F WHERE F.ID = :FKVBIZ AND F.NJ = 'P' AND F.BIZID = :ID;
    UPDATE BNKSUM S SET S.KONYVELT = 0, S.FKVBIZ = 0 WHERE S.ID = :ID;
END
