-- Procedures and triggers not written yet: final signature, a body that refuses to run.
-- A stub goes as soon as procedures/NAME.sql or triggers/NAME.sql exists; see README.md.
CREATE EXCEPTION PENDING_OBJECT 'Ez a funkció még nem készült el.'
^
