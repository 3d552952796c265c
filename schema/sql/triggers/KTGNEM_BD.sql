CREATE TRIGGER KTGNEM_BD FOR KTGNEM ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM KARTON WHERE KTG = OLD.ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a folyószámlákon';
    IF (EXISTS (SELECT 1 FROM JOGCIM WHERE KTGNEMID = OLD.ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a Jogcímek között';
    IF (EXISTS (SELECT 1 FROM KTGNT WHERE KTGN = OLD.ID)) THEN
        EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá a költségtervben';
END
