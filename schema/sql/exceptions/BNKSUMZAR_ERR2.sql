CREATE EXCEPTION BNKSUMZAR_ERR2 'A bizonylat nem zárható le, a tételek összege nem egyezik!';
