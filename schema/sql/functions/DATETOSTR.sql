-- '%Y', '%m' and '%d' in FMT become the year, month and day, zero-padded.
CREATE FUNCTION DATETOSTR (D DATE, FMT VARCHAR(100))
RETURNS VARCHAR(100) DETERMINISTIC
AS
BEGIN
    RETURN REPLACE(REPLACE(REPLACE(FMT,
        '%Y', LPAD(EXTRACT(YEAR FROM D), 4, '0')),
        '%m', LPAD(EXTRACT(MONTH FROM D), 2, '0')),
        '%d', LPAD(EXTRACT(DAY FROM D), 2, '0'));
END
