CREATE EXCEPTION PONT_NODEL 'A számla nem törölhető, kiegyenlítés tartozik hozzá!';
