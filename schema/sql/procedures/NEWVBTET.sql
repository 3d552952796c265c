-- base
-- The number of a voucher's next item: one above its greatest, 1 for a voucher without items.
CREATE PROCEDURE NEWVBTET (
    THAZID INTEGER, EV INTEGER, ID INTEGER)
RETURNS (
    NEWITEM SMALLINT)
AS
BEGIN
    NEWITEM = NULL;
    SELECT MAX(T.TETEL) FROM VEGYEST T
    WHERE T.THAZID = :THAZID AND T.PARENTID = :ID
        AND T.EV = :EV -- since 1031
    INTO :NEWITEM;
    NEWITEM = COALESCE(NEWITEM, 0) + 1;
END
