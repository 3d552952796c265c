-- since 1105
-- An outgoing invoice by its id, as the items and payments find their base invoice.
CREATE INDEX IX_KISZLAF_ID ON KISZLAF (THAZID, ID);
