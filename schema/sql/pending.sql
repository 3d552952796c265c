-- Procedures and triggers not written yet: final signature, a body that refuses to run.
-- A stub goes as soon as procedures/NAME.sql or triggers/NAME.sql exists; see README.md.
CREATE EXCEPTION PENDING_OBJECT 'Ez a funkció még nem készült el.'
^
CREATE PROCEDURE SZREND_COPY (
    THAZID Integer, EV Varchar(4), TOL Varchar(10), IG Varchar(10), NZT Smallint, UID Integer)
AS
BEGIN
    EXCEPTION PENDING_OBJECT 'Még nem készült el: SZREND_COPY';
END
^
