-- since 1105
-- A cash voucher's name, read and written with every item of the voucher.
CREATE INDEX IX_PZTNEV_PZTID ON PZTNEV (PZTID, PBIZ, TKJEL);
