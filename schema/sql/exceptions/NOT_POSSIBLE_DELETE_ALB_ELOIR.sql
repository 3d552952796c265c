CREATE EXCEPTION NOT_POSSIBLE_DELETE_ALB_ELOIR 'Csak a legutolsó hónap előírásai törölhetők!';
