-- since 1090
CREATE EXCEPTION JC_DEL_ALBMERO_ERR 'A jogcím nem törölhető, hivatkozás van rá az albetét mérőórák táblában!';
