-- since 1090
CREATE EXCEPTION JC_DEL_ALBELOIR_ERR 'A jogcím nem törölhető, hivatkozás van rá az előírások táblában!';
