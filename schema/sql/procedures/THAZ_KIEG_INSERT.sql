-- One supplementary answer of a condominium (AID 0) or of a unit: a new row when ID names
-- none, otherwise that row rewritten. VC takes as much as the column holds.
CREATE PROCEDURE THAZ_KIEG_INSERT (
    ID INTEGER, TID INTEGER, VID INTEGER, VC VARCHAR(100), VI INTEGER, VD DATE, THID INTEGER,
    AID INTEGER, VTIP CHAR(1), TIPNEV VARCHAR(50))
RETURNS (NEWID INTEGER)
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM THAZ_KIEG WHERE REC_ID = :ID)) THEN
    BEGIN
        NEWID = GEN_ID(THAZ_KIEG_REC_ID_GEN, 1);
        INSERT INTO THAZ_KIEG (REC_ID, TIPS_ID, VALASZ_ID, VALASZ_C, VALASZ_I, VALASZ_D,
                               THAZ_ID, ALB_ID, VALASZTIP, TIPUSNEV)
        VALUES (:NEWID, :TID, :VID, :VC, :VI, :VD, :THID, :AID, :VTIP, :TIPNEV);
    END
    ELSE
    BEGIN
        NEWID = ID;
        UPDATE THAZ_KIEG SET TIPS_ID = :TID, VALASZ_ID = :VID, VALASZ_C = :VC,
                             VALASZTIP = :VTIP, VALASZ_I = :VI, VALASZ_D = :VD,
                             THAZ_ID = :THID, ALB_ID = :AID, TIPUSNEV = :TIPNEV
        WHERE REC_ID = :ID;
    END
END
