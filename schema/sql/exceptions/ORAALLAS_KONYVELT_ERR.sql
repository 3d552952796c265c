CREATE EXCEPTION ORAALLAS_KONYVELT_ERR 'Könyvelt óraállás nem módosítható, előbb vegye le a könyvelésről!';
