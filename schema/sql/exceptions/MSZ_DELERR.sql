-- since 1037
CREATE EXCEPTION MSZ_DELERR 'Nem törölhető a forgalmi adatok közt szerepel!';
