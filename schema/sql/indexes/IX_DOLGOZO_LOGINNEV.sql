-- since 1048
-- Login names are unique whatever their letter case: the login finds one employee only.
CREATE UNIQUE INDEX IX_DOLGOZO_LOGINNEV ON DOLGOZO COMPUTED BY (LOWER(LOGINNEV));
