-- base
-- Writes one settlement entry: a new one (id from the generator) when no entry has the given
-- id, else that entry in place. TK 0 is the debit side, any other value the credit side. An
-- invoice entry (NJ 'S' or 'K') takes its direction from its kind; a new entry stands in the
-- group of its own year.
CREATE PROCEDURE PONT_INSERT (
    ID INTEGER, NJ VARCHAR(1), Ev integer, BIZSZAM INTEGER, HBBIZSZAM INTEGER,
    PARTNERID INTEGER, FT DOUBLE PRECISION, TK SMALLINT, THAZID INTEGER,
    SZAMLASZAM VARCHAR(20), SZLAKELT DATE, SZLATELJ DATE, FIZHAT DATE)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE TKJEL VARCHAR(1);
DECLARE VARIABLE MPS VARCHAR(1);
BEGIN
    IF (TK = 0) THEN
        TKJEL = 'T';
    ELSE
        TKJEL = 'K';
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM PONT P WHERE P.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE PONT P SET
            P.EV = :EV, -- since 1031
            P.NJ = :NJ, P.BIZSZAM = :BIZSZAM, P.HBBIZSZAM = :HBBIZSZAM,
            P.PARTNERID = :PARTNERID, P.FT = :FT, P.TKJEL = :TKJEL, P.THAZID = :THAZID,
            P.SZAMLASZAM = :SZAMLASZAM, P.SZLAKELT = :SZLAKELT, P.SZLATELJ = :SZLATELJ,
            P.FIZHAT = :FIZHAT
        WHERE P.ID = :NEWID;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(PONT_ID_GEN, 1);
        MPS = CASE NJ WHEN 'S' THEN 'B' WHEN 'K' THEN 'K' ELSE NULL END;
        INSERT INTO PONT (
            EV, HBEV, -- since 1031
            ID, MPS, NJ, BIZSZAM, HBBIZSZAM, PARTNERID, FT, TKJEL, THAZID, SZAMLASZAM,
            SZLAKELT, SZLATELJ, FIZHAT)
        VALUES (
            :EV, :EV, -- since 1031
            :NEWID, :MPS, :NJ, :BIZSZAM, :HBBIZSZAM, :PARTNERID, :FT, :TKJEL, :THAZID,
            :SZAMLASZAM, :SZLAKELT, :SZLATELJ, :FIZHAT);
    END
    SUSPEND;
END
