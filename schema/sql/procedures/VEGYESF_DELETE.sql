-- base
-- Deletes a voucher head with its items (their delete triggers take their ledger lines and
-- settlement entries). The last number issued in the year's range is given back.
CREATE PROCEDURE VEGYESF_DELETE (
    THAZID Integer, EV Integer, ID Integer)
AS
DECLARE VARIABLE UTOLSO INTEGER;
BEGIN
    UTOLSO = NULL;
    SELECT B.CURRENTID FROM BIZS B WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'V' AND B.PRECODE = 'V' INTO :UTOLSO; -- since 1030
    IF (UTOLSO = ID) THEN UPDATE BIZS B SET B.CURRENTID = B.CURRENTID - 1 WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'V' AND B.PRECODE = 'V'; -- since 1030
    DELETE FROM VEGYESF F WHERE F.THAZID = :THAZID AND F.ID = :ID
        AND F.EV = :EV -- since 1031
    ;
    DELETE FROM VEGYEST T WHERE T.THAZID = :THAZID AND T.PARENTID = :ID
        AND T.EV = :EV -- since 1031
    ;
END
