-- since 1105
-- One owner's current account of a year.
CREATE INDEX IX_KARTON_ALBLAKOEV ON KARTON (ALBID, LAKOID, BIZEV);
