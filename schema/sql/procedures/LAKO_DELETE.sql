-- base
-- Removes the person's relationships to unit ALBID, and the person with its last one. Any
-- data of the person at that unit refuses it.
CREATE PROCEDURE LAKO_DELETE (
    ID INTEGER, ALBID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM ALB_ELOIR_FORG F WHERE F.LAKOID = :ID AND F.ALB_ID = :ALBID)) THEN
        EXCEPTION LAKO_DEL_ERR 'Előbb törölje a lakó előírásait a folyószámláról';
    IF (EXISTS (SELECT 1 FROM ALB_ELOIR E WHERE E.LAKOID = :ID AND E.ALB_ID = :ALBID)) THEN -- since 1040
        EXCEPTION LAKO_DEL_ERR 'Előbb törölje a lakó előírásait'; -- since 1040
    IF (EXISTS (SELECT 1 FROM KARTON K
                WHERE K.LAKOID = :ID AND K.ALBID = :ALBID AND K.NJ = 'N')) THEN
        EXCEPTION LAKO_DEL_ERR 'Előbb törölje a lakó nyitó adatait';
    IF (EXISTS (SELECT 1 FROM ALB_ORAK_ALLAS S WHERE S.LAKOID = :ID AND S.ALB_ID = :ALBID)) THEN
        EXCEPTION LAKO_DEL_ERR 'Előbb törölje a lakóhoz tartozó mérőóráknál rögzített óraállásokat';
    IF (EXISTS (SELECT 1 FROM ALB_ORAK O WHERE O.LAKOID = :ID AND O.ALB_ID = :ALBID)) THEN
        EXCEPTION LAKO_DEL_ERR 'Előbb törölje a lakóhoz tartozó mérőórákat';
    IF (EXISTS (SELECT 1 FROM KARTON K WHERE K.LAKOID = :ID AND K.ALBID = :ALBID)) THEN
        EXCEPTION LAKO_DEL_ERR 'Előbb törölje a lakó forgalmi adatait';
    DELETE FROM ALB_LAKO_KAPCS K WHERE K.ALB_ID = :ALBID AND K.LAKO_ID = :ID;
    IF (NOT EXISTS (SELECT 1 FROM ALB_LAKO_KAPCS K WHERE K.LAKO_ID = :ID)) THEN
        DELETE FROM LAKOK L WHERE L.ID = :ID;
END
