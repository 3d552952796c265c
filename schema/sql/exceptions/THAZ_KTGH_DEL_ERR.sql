CREATE EXCEPTION THAZ_KTGH_DEL_ERR 'A társasház nem törölhető, költséghelyek tartoznak hozzá!';
