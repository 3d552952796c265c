-- base
-- Writes one opening line of an owner (kind 'N'): a new line when no line has the id ID,
-- else that line is rewritten (its condominium kept). NYITO is the balance brought forward,
-- positive a debt (debit), negative an overpayment (credit). The line's number is the date
-- as yyyymmdd, its month yyyymm, its reference "unit-person/year ny"; its description the
-- note, or without one the unit's name and year when the person is the unit's shown one.
CREATE PROCEDURE ALBOPENUPD (
    ID INTEGER, THAZID INTEGER, FKVTIP INTEGER, ALBID INTEGER, LAKOID INTEGER,
    NYITO DOUBLE PRECISION, DATUM DATE, MGJ VARCHAR(100), KTGH INTEGER)
RETURNS (
    NEWID INTEGER)
AS
DECLARE VARIABLE EV INTEGER;
DECLARE VARIABLE BIZSZAM INTEGER;
DECLARE VARIABLE THO VARCHAR(6);
DECLARE VARIABLE TFT DOUBLE PRECISION;
DECLARE VARIABLE KFT DOUBLE PRECISION;
DECLARE VARIABLE HIVATKOZAS VARCHAR(40);
DECLARE VARIABLE LEIRAS VARCHAR(100);
DECLARE VARIABLE ALBNEV VARCHAR(50);
DECLARE VARIABLE MEGJLAKO INTEGER;
BEGIN
    EV = EXTRACT(YEAR FROM DATUM);
    BIZSZAM = EV * 10000 + EXTRACT(MONTH FROM DATUM) * 100 + EXTRACT(DAY FROM DATUM);
    THO = EV || LPAD(CAST(EXTRACT(MONTH FROM DATUM) AS VARCHAR(2)), 2, '0');
    IF (MGJ = '') THEN
        MGJ = NULL;
    IF (NYITO >= 0) THEN
    BEGIN
        TFT = NYITO;
        KFT = 0;
    END
    ELSE
    BEGIN
        TFT = 0;
        KFT = -NYITO;
    END
    HIVATKOZAS = ALBID || '-' || LAKOID || '/' || EV || ' ny';
    LEIRAS = MGJ;
    IF (LEIRAS IS NULL) THEN
    BEGIN
        SELECT A.NEV, A.LAKO_ID FROM ALBETETEK A WHERE A.ID = :ALBID INTO :ALBNEV, :MEGJLAKO;
        IF (MEGJLAKO = LAKOID) THEN
            LEIRAS = ALBNEV || ' ' || EV || ' ny';
    END
    IF (ID IS NOT NULL AND EXISTS (SELECT 1 FROM KARTON K WHERE K.ID = :ID)) THEN
    BEGIN
        NEWID = ID;
        UPDATE KARTON K SET K.BIZEV = :EV, K.BIZDATUM = :DATUM, K.BIZSZAM = :BIZSZAM,
            K.JOGCIMID = 0, K.JOGCIMTIP = 0, K.FKVTIP = :FKVTIP, K.TFT = :TFT, K.KFT = :KFT,
            K.NJ = 'N', K.THO = :THO, K.ALBID = :ALBID, K.LAKOID = :LAKOID,
            K.SZLASZAM = :HIVATKOZAS, K.MGJ = :LEIRAS, K.BIZSZ = :HIVATKOZAS, K.PARENT = :NEWID
            , K.KTGH = :KTGH -- since 1037
        WHERE K.ID = :NEWID;
    END
    ELSE
    BEGIN
        NEWID = GEN_ID(KARTON_ID_GEN, 1);
        INSERT INTO KARTON (ID, THAZID, BIZEV, BIZDATUM, BIZSZAM, JOGCIMID, JOGCIMTIP, FKVTIP,
            TFT, KFT, NJ, THO, ALBID, LAKOID, SZLASZAM, MGJ, BIZSZ, PARENT
            , KTGH -- since 1037
            )
        VALUES (:NEWID, :THAZID, :EV, :DATUM, :BIZSZAM, 0, 0, :FKVTIP, :TFT, :KFT, 'N', :THO,
            :ALBID, :LAKOID, :HIVATKOZAS, :LEIRAS, :HIVATKOZAS, :NEWID
            , :KTGH -- since 1037
            );
    END
END
