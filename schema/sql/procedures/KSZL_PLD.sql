-- base
-- Counts the printed copies of an outgoing invoice (its number in ID): the first printing adds
-- the copies asked for, every later one a single copy. Returns the new count.
CREATE PROCEDURE KSZL_PLD (
    THAZID Integer, EV Integer, ID Integer, PLDSZ Integer)
RETURNS (
    NEWPRN Integer)
AS
BEGIN
    NEWPRN = NULL;
    UPDATE KISZLAF F SET F.PRN = IIF(COALESCE(F.PRN, 0) = 0, COALESCE(:PLDSZ, 0), F.PRN + 1)
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :ID
        AND F.EV = :EV -- since 1031
    RETURNING F.PRN INTO :NEWPRN;
END
