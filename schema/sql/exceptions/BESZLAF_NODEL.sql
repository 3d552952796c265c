CREATE EXCEPTION BESZLAF_NODEL 'A bejövő számla nem törölhető, kiegyenlítés vagy könyvelés tartozik hozzá!';
