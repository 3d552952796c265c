-- since 1105
-- The entries of one settlement group, summed again whenever an entry of it is written.
CREATE INDEX IX_PONT_HBEV ON PONT (THAZID, HBEV, HBBIZSZAM, MPS);
