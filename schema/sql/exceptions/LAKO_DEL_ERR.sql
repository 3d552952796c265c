CREATE EXCEPTION LAKO_DEL_ERR 'A lakó nem törölhető!';
