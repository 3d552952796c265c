CREATE EXCEPTION KISZLAF_NODEL 'A kimenő számla nem törölhető, kiegyenlítés vagy könyvelés tartozik hozzá!';
