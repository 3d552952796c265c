-- base
-- An invoice's own entry cannot go while payments of any year stand in its group; a storno
-- invoice's entry (its number is not the group's) and payment entries always can.
CREATE PROCEDURE PONT_DELETE (
    ID INTEGER)
RETURNS (
    RESULT INTEGER)
AS
DECLARE VARIABLE THAZID INTEGER;
DECLARE VARIABLE EV INTEGER;
DECLARE VARIABLE NJ VARCHAR(1);
DECLARE VARIABLE MPS VARCHAR(1);
DECLARE VARIABLE BIZSZAM INTEGER;
BEGIN
    SELECT P.THAZID, P.EV, P.NJ, P.MPS, P.BIZSZAM FROM PONT P WHERE P.ID = :ID
    INTO :THAZID, :EV, :NJ, :MPS, :BIZSZAM;
    IF (NJ IN ('S', 'K') AND EXISTS (SELECT 1 FROM PONT Q
            WHERE Q.THAZID = :THAZID AND Q.HBBIZSZAM = :BIZSZAM AND Q.HBEV = :EV
                AND Q.MPS = :MPS AND Q.NJ NOT IN ('S', 'K'))) THEN
    BEGIN
        RESULT = -1;
        EXCEPTION PONT_NODEL;
    END
    DELETE FROM PONT WHERE ID = :ID;
    RESULT = ID;
END
