-- base
-- A unit goes only after its ledger lines, built charges, charge rules, meters and persons.
-- ALBID is not used.
CREATE PROCEDURE ALBETET_DELETE (
    ID INTEGER, ALBID INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM KARTON K WHERE K.ALBID = :ID)) THEN
        EXCEPTION ALBETET_DEL_ERR 'Előbb törölje az albetét forgalmi adatait';
    IF (EXISTS (SELECT 1 FROM ALB_ELOIR_FORG F WHERE F.ALB_ID = :ID)) THEN
        EXCEPTION ALBETET_DEL_ERR 'Előbb törölje az albetét előírásait a folyószámláról';
    IF (EXISTS (SELECT 1 FROM ALB_ELOIR E WHERE E.ALB_ID = :ID)) THEN
        EXCEPTION ALBETET_DEL_ERR 'Előbb törölje az albetét előírásait';
    IF (EXISTS (SELECT 1 FROM ALB_ORAK O WHERE O.ALB_ID = :ID)) THEN
        EXCEPTION ALBETET_DEL_ERR 'Előbb törölje az albetét mérőóráit';
    IF (EXISTS (SELECT 1 FROM ALB_LAKO_KAPCS K WHERE K.ALB_ID = :ID)) THEN
        EXCEPTION ALBETET_DEL_ERR 'Előbb törölje az albetét lakóit';
    DELETE FROM ALBETETEK A WHERE A.ID = :ID;
END
