-- since 1105
-- A condominium's charge rules.
CREATE INDEX IX_ALB_ELOIR_THAZ ON ALB_ELOIR (THAZ_ID);
