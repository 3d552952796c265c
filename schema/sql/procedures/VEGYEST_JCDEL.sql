-- base
-- Deletes every item of one legal title in a voucher.
CREATE PROCEDURE VEGYEST_JCDEL (
    Thazid integer, ev integer, PARENTID INTEGER, JOGCIMID INTEGER)
AS
BEGIN
    DELETE FROM VEGYEST T
    WHERE T.THAZID = :THAZID AND T.PARENTID = :PARENTID AND T.JOGCIMID = :JOGCIMID
        AND T.EV = :EV -- since 1031
    ;
END
