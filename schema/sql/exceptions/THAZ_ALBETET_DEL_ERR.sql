CREATE EXCEPTION THAZ_ALBETET_DEL_ERR 'A társasház nem törölhető, albetétek tartoznak hozzá!';
