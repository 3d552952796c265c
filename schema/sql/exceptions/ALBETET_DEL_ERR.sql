CREATE EXCEPTION ALBETET_DEL_ERR 'Az albetét nem törölhető!';
