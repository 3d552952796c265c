-- since 1042
CREATE EXCEPTION KAMATLAB_INS_ERR 'Kamatláb duplikáció';
