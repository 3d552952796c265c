-- since 1105
-- The scratch rows of one trial balance run.
CREATE INDEX IX_SZREND_TEMP_UID ON SZREND_TEMP (UID, ID);
