-- since 1105
-- The end of a relationship.
CREATE INDEX IX_JOGVEG_ALKID ON JOGVEG (ALKID);
