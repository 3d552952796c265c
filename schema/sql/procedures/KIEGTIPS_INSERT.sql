-- Types and their choices share the table: a type is the row with VALASZ_ID 0, its choices
-- are numbered from 1 within the type. Numbers go on from the greatest one.
CREATE PROCEDURE KIEGTIPS_INSERT (
    TID INTEGER, VID INTEGER, NEV VARCHAR(50), FIX INTEGER, VTIP CHAR(1))
RETURNS (NEWID INTEGER)
AS
BEGIN
    IF (TID = 0 OR VID = 0) THEN
    BEGIN
        IF (TID = 0) THEN
        BEGIN
            SELECT COALESCE(MAX(TIPS_ID), 0) + 1 FROM KIEGTIPS WHERE VALASZ_ID = 0
            INTO :NEWID;
            INSERT INTO KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP)
            VALUES (:NEWID, 0, :NEV, :FIX, :VTIP);
        END
        ELSE
        BEGIN
            NEWID = TID;
            IF (NOT EXISTS (SELECT 1 FROM KIEGTIPS WHERE TIPS_ID = :TID AND VALASZ_ID = 0)) THEN
                INSERT INTO KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP)
                VALUES (:TID, 0, :NEV, :FIX, :VTIP);
            ELSE
                UPDATE KIEGTIPS SET TIPUSNEV = :NEV, FIXVALASZ = :FIX, VALASZTIP = :VTIP
                WHERE TIPS_ID = :TID AND VALASZ_ID = 0;
        END
    END
    ELSE
    BEGIN
        IF (VID = -1) THEN
        BEGIN
            SELECT COALESCE(MAX(VALASZ_ID), 0) + 1 FROM KIEGTIPS WHERE TIPS_ID = :TID
            INTO :NEWID;
            INSERT INTO KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP)
            VALUES (:TID, :NEWID, :NEV, :FIX, :VTIP);
        END
        ELSE
        BEGIN
            NEWID = VID;
            IF (NOT EXISTS (SELECT 1 FROM KIEGTIPS WHERE TIPS_ID = :TID AND VALASZ_ID = :VID)) THEN
                INSERT INTO KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP)
                VALUES (:TID, :VID, :NEV, :FIX, :VTIP);
            ELSE
                UPDATE KIEGTIPS SET TIPUSNEV = :NEV, FIXVALASZ = :FIX, VALASZTIP = :VTIP
                WHERE TIPS_ID = :TID AND VALASZ_ID = :VID;
        END
    END
END
