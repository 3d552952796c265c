-- base
-- Takes a bank statement's posting back: the posting document FKVBIZ (only when it is this
-- statement's own, NJ 'B') with its lines; the head is marked not posted.
CREATE PROCEDURE BNKFKV_DEL (
    FKVBIZ INTEGER, ID INTEGER, THAZID INTEGER, FKVTIP SMALLINT)
AS
BEGIN
    DELETE FROM FKVKARTON K WHERE K.FKVBIZ = :FKVBIZ AND EXISTS (SELECT 1 FROM FKVBIZ F
        WHERE F.ID = :FKVBIZ AND F.NJ = 'B' AND F.BIZID = :ID);
    DELETE FROM FKVBIZ F WHERE F.ID = :FKVBIZ AND F.NJ = 'B' AND F.BIZID = :ID;
    UPDATE BNKSUM S SET S.KONYVELT = 0, S.FKVBIZ = 0 WHERE S.ID = :ID;
END
