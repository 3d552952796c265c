-- since 1105
-- One owner's current account, whole, of a year or over a period.
CREATE INDEX IX_KARTON_ALBLAKO ON KARTON (ALBID, LAKOID, BIZDATUM);
