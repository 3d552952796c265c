-- since 1105
-- The opening rows of an own account or cash desk (BANKNYITO), read when its days are
-- chained again after every cash item.
CREATE INDEX IX_KARTON_NJBNKID ON KARTON (NJ, BNKID);
