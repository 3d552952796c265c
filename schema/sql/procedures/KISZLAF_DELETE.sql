-- base
-- Deletes an outgoing invoice: only the last number issued in the year's range can go (else
-- KISZLAF_NODEL). A storno gives its reversed invoice back its open state. The items go with
-- the head; an invoice with payments is refused by its settlement entry. The range then
-- continues after the greatest number left in the year.
CREATE PROCEDURE KISZLAF_DELETE (
    THAZID INTEGER, EV INTEGER, BIZSZAM INTEGER)
AS
DECLARE VARIABLE MAXBIZ INTEGER;
DECLARE VARIABLE STORNO SMALLINT;
DECLARE VARIABLE HBID INTEGER;
DECLARE VARIABLE MARAD INTEGER;
BEGIN
    MAXBIZ = BIZSZAM; -- base only
    MAXBIZ = NULL; -- since 1030
    SELECT B.CURRENTID FROM BIZS B WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'K' AND B.PRECODE = 'K' INTO :MAXBIZ; -- since 1030
    IF (MAXBIZ IS DISTINCT FROM BIZSZAM) THEN
        EXCEPTION KISZLAF_NODEL;

    STORNO = 0;
    HBID = NULL;
    SELECT F.STORNO
        , F.HBID -- since 1031
    FROM KISZLAF F
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :BIZSZAM
        AND F.EV = :EV -- since 1031
    INTO :STORNO
        , :HBID -- since 1031
    ;
    IF (STORNO = 1) THEN
        UPDATE KISZLAF F SET F.STORNOZVA = 0
        WHERE F.THAZID = :THAZID
            AND F.ID = :HBID -- since 1031
            AND F.BIZSZAM = (SELECT S.HBBIZSZAM FROM KISZLAF S WHERE S.THAZID = :THAZID AND S.BIZSZAM = :BIZSZAM) -- base only
        ;
    DELETE FROM KISZLAF F
    WHERE F.THAZID = :THAZID AND F.BIZSZAM = :BIZSZAM
        AND F.EV = :EV -- since 1031
    ;

    MARAD = NULL;
    SELECT MAX(F.BIZSZAM) FROM KISZLAF F WHERE F.THAZID = :THAZID AND F.EV = :EV INTO :MARAD; -- since 1031
    UPDATE BIZS B SET B.CURRENTID = COALESCE(:MARAD, B.CURRENTID - 1) WHERE B.THAZID = :THAZID AND B.EV = :EV AND B.TIPUS = 'K' AND B.PRECODE = 'K'; -- since 1030
END
