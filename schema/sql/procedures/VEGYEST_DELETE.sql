-- base
-- Deletes one voucher item; the delete triggers renumber the rest. The id generator is never
-- stepped back: another saver may hold the next id already.
CREATE PROCEDURE VEGYEST_DELETE (
    Thazid integer, ev integer, ID INTEGER)
AS
BEGIN
    DELETE FROM VEGYEST T WHERE T.THAZID = :THAZID AND T.ID = :ID
        AND T.EV = :EV -- since 1031
    ;
END
