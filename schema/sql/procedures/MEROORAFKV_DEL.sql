-- base
-- Takes a posted meter month off the books: the ledger document and its lines go, the
-- readings posted under it are unposted (the month is offered again) and the month row goes.
CREATE PROCEDURE MEROORAFKV_DEL (
    ID INTEGER, FKVBIZ INTEGER, THAZID INTEGER, FKVTIP SMALLINT)
AS
BEGIN
    DELETE FROM FKVKARTON WHERE FKVBIZ = :FKVBIZ;
    DELETE FROM FKVBIZ WHERE ID = :FKVBIZ;
    UPDATE ALB_ORAK_ALLAS SET KONYVELT = 0, FKVBIZ = NULL
    WHERE THAZID = :THAZID AND FKVBIZ = :FKVBIZ;
    DELETE FROM ALB_ORAALLAS_THO WHERE ID = :ID;
END
