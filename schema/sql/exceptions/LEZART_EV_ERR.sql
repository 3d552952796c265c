-- since 1105
CREATE EXCEPTION LEZART_EV_ERR 'Lezárt év adatai nem módosíthatók!';
