CREATE EXCEPTION THAZ_KARTON_DEL_ERR 'A társasház nem törölhető, folyószámla tételek tartoznak hozzá!';
