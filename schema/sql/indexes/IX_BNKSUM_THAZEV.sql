-- since 1105
-- A condominium's bank and cash days of a year.
CREATE INDEX IX_BNKSUM_THAZEV ON BNKSUM (THAZID, EV);
