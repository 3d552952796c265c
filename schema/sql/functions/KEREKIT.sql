-- since 1106
-- X rounded to D decimals (D >= 0) as the program rounds money: the halves of X's exact
-- value go away from zero, so 0.015 (stored as 0.01499...) gives 0.01 and the result reads
-- as the program shows X. The product X * 10^D is rounded once by the machine; its exact
-- remainder (the product split in halves) tells a true half from one the rounding made.
CREATE FUNCTION KEREKIT (X DOUBLE PRECISION, D INTEGER)
RETURNS DOUBLE PRECISION DETERMINISTIC
AS
DECLARE VARIABLE M DOUBLE PRECISION;
DECLARE VARIABLE A DOUBLE PRECISION;
DECLARE VARIABLE P DOUBLE PRECISION;
DECLARE VARIABLE C DOUBLE PRECISION;
DECLARE VARIABLE AH DOUBLE PRECISION;
DECLARE VARIABLE AL DOUBLE PRECISION;
DECLARE VARIABLE MH DOUBLE PRECISION;
DECLARE VARIABLE ML DOUBLE PRECISION;
DECLARE VARIABLE E DOUBLE PRECISION;
DECLARE VARIABLE F DOUBLE PRECISION;
DECLARE VARIABLE I INTEGER;
BEGIN
    IF (X IS NULL) THEN
        RETURN NULL;
    M = 1;
    I = 0;
    WHILE (I < COALESCE(D, 0)) DO
    BEGIN
        M = M * 10;
        I = I + 1;
    END
    A = ABS(X);
    P = A * M;
    -- From 2^52 on a double has no fraction to round.
    IF (P >= 4503599627370496e0) THEN
        RETURN X;
    C = 134217729e0 * A;
    AH = C - (C - A);
    AL = A - AH;
    C = 134217729e0 * M;
    MH = C - (C - M);
    ML = M - MH;
    E = (((AH * MH - P) + AH * ML) + AL * MH) + AL * ML;
    F = FLOOR(P);
    IF (P - F > 0.5 OR (P - F = 0.5 AND E >= 0)) THEN
        F = F + 1;
    IF (F = 0) THEN
        RETURN 0;
    RETURN SIGN(X) * F / M;
END
