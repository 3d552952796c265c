CREATE EXCEPTION DIJ_UPD_ERR 'A szolgáltatási díj nem módosítható!';
