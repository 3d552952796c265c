-- since 1105
-- The owner and address of a ledger row: its unit and person.
CREATE INDEX IX_ALB_LAKO_KAPCS_ALBLAKO ON ALB_LAKO_KAPCS (ALB_ID, LAKO_ID);
