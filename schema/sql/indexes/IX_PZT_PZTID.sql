-- since 1105
-- The items of a cash day.
CREATE INDEX IX_PZT_PZTID ON PZT (PZTID);
