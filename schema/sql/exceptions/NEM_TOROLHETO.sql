CREATE EXCEPTION NEM_TOROLHETO 'Nem törölhető, hivatkozás van rá!';
