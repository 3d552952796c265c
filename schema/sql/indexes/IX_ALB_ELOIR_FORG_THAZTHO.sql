-- since 1105
-- A condominium's charge lines of a month.
CREATE INDEX IX_ALB_ELOIR_FORG_THAZTHO ON ALB_ELOIR_FORG (THAZID, THO);
