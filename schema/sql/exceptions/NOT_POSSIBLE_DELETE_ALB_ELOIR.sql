CREATE EXCEPTION NOT_POSSIBLE_DELETE_ALB_ELOIR 'A könyvelt előírás nem törölhető!';
