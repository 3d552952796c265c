-- base
-- Takes back the posting of an outgoing invoice: its lines, its posting document and the
-- head's posted mark; the document date stays.
CREATE PROCEDURE KISZLAFKV_DEL (
    Ev integer, ID INTEGER, THAZID INTEGER, FKVTIP SMALLINT, FKVBIZ INTEGER)
AS
BEGIN
    DELETE FROM FKVKARTON K
    WHERE K.FKVBIZ = :FKVBIZ AND K.NJ = 'K' AND K.THAZID = :THAZID AND K.FKVTIP = :FKVTIP;
    DELETE FROM FKVBIZ B
    WHERE B.ID = :FKVBIZ AND B.NJ = 'K' AND B.THAZID = :THAZID AND B.FKVTIP = :FKVTIP;
    UPDATE KISZLAF F SET F.KONYVELT = 0, F.FKVBIZ = 0
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :ID
        AND F.EV = :EV -- since 1031
    ;
END
