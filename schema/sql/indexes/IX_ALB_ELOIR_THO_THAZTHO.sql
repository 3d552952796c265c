-- since 1105
-- A condominium's month headers.
CREATE INDEX IX_ALB_ELOIR_THO_THAZTHO ON ALB_ELOIR_THO (THAZID, THO);
