-- since 1105
-- A condominium's ledger lines over a period.
CREATE INDEX IX_FKVKARTON_THAZDATUM ON FKVKARTON (THAZID, DATUM);
