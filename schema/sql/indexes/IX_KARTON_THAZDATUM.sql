-- since 1105
-- A condominium's current accounts up to a date or over a period.
CREATE INDEX IX_KARTON_THAZDATUM ON KARTON (THAZID, BIZDATUM);
