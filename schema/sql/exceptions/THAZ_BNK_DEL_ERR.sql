CREATE EXCEPTION THAZ_BNK_DEL_ERR 'A társasház nem törölhető, banki tételek tartoznak hozzá!';
