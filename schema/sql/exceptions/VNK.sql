CREATE EXCEPTION VNK 'A vegyes bizonylat tartozik és követel összege nem egyezik!';
