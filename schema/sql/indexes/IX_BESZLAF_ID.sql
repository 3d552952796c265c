-- since 1105
-- An incoming invoice by its id, as the items and payments find their base invoice.
CREATE INDEX IX_BESZLAF_ID ON BESZLAF (THAZID, ID);
