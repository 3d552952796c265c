-- Plan rows for a condominium and year: one for every main group, group and cost type that
-- the year's current-account lines of main group 0 or 1 carry (their sum as the actual), then
-- a row of zeros for every cost type of a group of kind 0 or 1 that still has none. Rows that
-- exist are left alone, so a second run adds nothing.
CREATE PROCEDURE KTGNT_INSERT_ALL (
    THAZID Integer, EV Smallint)
AS
DECLARE VARIABLE NEWID INTEGER;
DECLARE VARIABLE F INTEGER;
DECLARE VARIABLE C INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE S DOUBLE PRECISION;
BEGIN
    FOR SELECT W.FCS, W.CS, W.KTGN, W.TENY FROM KTGNTINSW W
        WHERE W.THAZID = :THAZID AND W.EV = :EV AND W.FID IS NULL
        INTO :F, :C, :N, :S
    DO
    BEGIN
        SELECT COALESCE(MAX(K.ID), 0) + 1 FROM KTGNT K INTO :NEWID;
        INSERT INTO KTGNT (ID, THAZID, EV, FCS, CS, KTGN, ETENY, TERV, TENY, TERVSZORZO,
            IATERV)
        VALUES (:NEWID, :THAZID, :EV, :F, :C, :N, 0, 0, :S, 100, 0);
    END
    FOR SELECT T.TIPUS, T.ID, M.ID FROM KTGNEM M
        JOIN KTGNTIP T ON T.ID = M.TIPUS
        WHERE T.TIPUS IN (0, 1)
          AND NOT EXISTS (SELECT 1 FROM KTGNT K
                          WHERE K.THAZID = :THAZID AND K.EV = :EV AND K.KTGN = M.ID)
        ORDER BY M.ID
        INTO :F, :C, :N
    DO
    BEGIN
        SELECT COALESCE(MAX(K.ID), 0) + 1 FROM KTGNT K INTO :NEWID;
        INSERT INTO KTGNT (ID, THAZID, EV, FCS, CS, KTGN, ETENY, TERV, TENY, TERVSZORZO,
            IATERV)
        VALUES (:NEWID, :THAZID, :EV, :F, :C, :N, 0, 0, 0, 0, 0);
    END
END
