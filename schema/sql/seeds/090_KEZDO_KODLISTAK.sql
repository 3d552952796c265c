-- day one
-- The code lists a new office starts with: unit kinds, comfort levels, ownership kinds, VAT
-- keys, cost groups and kinds, a chart of accounts for condominiums, the journal-ledger rows,
-- the usual legal titles with their posting rules, the banks of Hungary, units of measure and
-- meter types. Ordinary rows: the user may change or delete any of them. Every title's debit
-- and credit rules add up to the same percentage.
-- Single-entry books post only bank and cash items (and vouchers): a title's bank and cash
-- rules name a key that is an account of the chart in double entry and a journal-ledger row
-- in single entry, each what that kind of books needs. An owner's payment clears the owners'
-- receivable of its charge kind (3631-3635) in double entry, and is the revenue of that kind
-- in single entry, where the charges are never posted; a cost paid by bank or cash is the
-- cost in both. The journal-ledger rows stand on the column of their meaning: owners'
-- contributions and bank interest are revenue not from sales (8), invoiced rent and services
-- sales revenue (7), utilities and materials material cost (10), services other cost (14). The
-- bank, cash, transfer, receivable and liability rows have their decrease (or increase) rows
-- as counter rows, so a line goes on the row of its side and the year-end pairs them; the
-- transfers between the bank and the cash desk are financial settlements (21, 22), beside the
-- rows the year-end opening balances against.
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (1, 'Lakás', 0);
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (2, 'Üzlethelyiség', 1);
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (3, 'Iroda', 1);
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (4, 'Garázs', 1);
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (5, 'Tároló', 1);
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (6, 'Gépkocsibeálló', 1);
INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (7, 'Műhely', 1);
INSERT INTO KOMF_FOK (ID, NEV) VALUES (1, 'Összkomfortos');
INSERT INTO KOMF_FOK (ID, NEV) VALUES (2, 'Komfortos');
INSERT INTO KOMF_FOK (ID, NEV) VALUES (3, 'Félkomfortos');
INSERT INTO KOMF_FOK (ID, NEV) VALUES (4, 'Komfort nélküli');
INSERT INTO KOMF_FOK (ID, NEV) VALUES (5, 'Szükséglakás');
INSERT INTO TUL_VISZONY (ID, NEV) VALUES (1, 'Tulajdonos');
INSERT INTO TUL_VISZONY (ID, NEV) VALUES (2, 'Résztulajdonos');
INSERT INTO TUL_VISZONY (ID, NEV) VALUES (3, 'Haszonélvező');
INSERT INTO TUL_VISZONY (ID, NEV) VALUES (4, 'Bérlő');
INSERT INTO TUL_VISZONY (ID, NEV) VALUES (5, 'Használó');
-- The VAT kinds numbered from 1: an outgoing invoice offers the keys of kinds above 0, and a
-- condominium may invoice with every one of these.
DELETE FROM SEGED WHERE TABLA = 'AFA';
INSERT INTO SEGED (TABLA, KOD, NEV) VALUES ('AFA', 1, 'Normál');
INSERT INTO SEGED (TABLA, KOD, NEV) VALUES ('AFA', 2, 'Kedvezményes');
INSERT INTO SEGED (TABLA, KOD, NEV) VALUES ('AFA', 3, 'Adómentes');
INSERT INTO SEGED (TABLA, KOD, NEV) VALUES ('AFA', 4, 'Fordított adózás');
INSERT INTO SEGED (TABLA, KOD, NEV) VALUES ('AFA', 5, 'Nulla kulcsos');
INSERT INTO AFA (ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL) VALUES (1, 27, 'Általános adókulcs (27 %)', 1, '2012.01.01', NULL, 1, '27');
INSERT INTO AFA (ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL) VALUES (2, 18, 'Kedvezményes adókulcs (18 %)', 2, '2009.07.01', NULL, 1, '18');
INSERT INTO AFA (ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL) VALUES (3, 5, 'Kedvezményes adókulcs (5 %)', 2, '2004.01.01', NULL, 1, '5');
INSERT INTO AFA (ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL) VALUES (4, 0, 'Nulla kulcsos', 5, '2004.01.01', NULL, 1, '0');
INSERT INTO AFA (ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL) VALUES (5, 0, 'Adómentes', 3, '2004.01.01', NULL, 1, 'AM');
-- Reverse charge: the supplier's invoice carries no tax, the buyer accounts for it.
INSERT INTO AFA (ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL) VALUES (6, 0, 'Fordított adózás', 4, '2008.01.01', NULL, 1, 'FA');
SET GENERATOR AFA_ID_GEN TO 6;
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (1, 'Bevételek', 0);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (2, 'Üzemeltetési költségek', 1);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (3, 'Közüzemi díjak', 1);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (4, 'Karbantartás, felújítás', 1);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (5, 'Egyéb kiadások', 1);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (6, 'Számlázott bevételek és kiadások', 2);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (7, 'Tartozások és követelések rendezése', 3);
-- Suppliers' invoices by what they are (kind 'Egyéb', which the invoice item lists of
-- single-entry books offer): the utilities and the services of a condominium.
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (8, 'Közüzemi számlák', 2);
INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (9, 'Szolgáltatói számlák', 2);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (1, 'Közös költség', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (2, 'Felújítási alap', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (3, 'Vízdíj', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (4, 'Fűtési díj', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (5, 'Késedelmi kamat', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (6, 'Egyéb bevétel', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (7, 'Takarítás', 2);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (8, 'Közös képviselet díja', 2);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (9, 'Biztosítás', 2);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (10, 'Víz- és csatornadíj', 3);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (11, 'Villamos energia', 3);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (12, 'Fűtés, távhő', 3);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (13, 'Szemétszállítás', 3);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (14, 'Karbantartás, javítás', 4);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (15, 'Felújítás', 4);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (16, 'Bankköltség', 5);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (17, 'Egyéb kiadás', 5);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (18, 'Bankkamat', 1);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (19, 'Átvezetés', 5);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (20, 'Helyiségbérlet', 6);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (21, 'Továbbszámlázott szolgáltatás', 6);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (22, 'Javítás szállítói számlára', 6);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (23, 'Szállítói tartozás kiegyenlítése', 7);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (24, 'Követelés beszedése', 7);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (25, 'Víz- és csatornadíj (számla)', 8);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (26, 'Villamos energia (számla)', 8);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (27, 'Gázdíj (számla)', 8);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (28, 'Fűtés, távhő (számla)', 8);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (29, 'Szemétszállítás (számla)', 8);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (30, 'Takarítás (számla)', 9);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (31, 'Biztosítás (számla)', 9);
INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (32, 'Közös képviselet díja (számla)', 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (1, 0, '1', 'Befektetett eszközök', 'Befektetett eszközök', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (2, 0, '2', 'Készletek', 'Készletek', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (3, 0, '3', 'Követelések, pénzeszközök', 'Követelések, pénzeszközök', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (4, 0, '4', 'Források', 'Források', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (5, 0, '5', 'Költségnemek', 'Költségnemek', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (6, 0, '6', 'Költséghelyek', 'Költséghelyek', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (7, 0, '7', 'Tevékenységek költségei', 'Tevékenységek költségei', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (8, 0, '8', 'Ráfordítások', 'Ráfordítások', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (9, 0, '9', 'Bevételek', 'Bevételek', NULL, 1, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (101, 3, '384', 'Bankszámla', 'Elszámolási betétszámla', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (102, 3, '385', 'Felúj. alap bankszla', 'Elkülönített betétszámla (felújítási alap)', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (103, 3, '381', 'Pénztár', 'Pénztár', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (104, 3, '389', 'Átvezetés', 'Átvezetési számla', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (105, 3, '363', 'Tulajd. követelés', 'Tulajdonosokkal szembeni követelések', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (106, 3, '368', 'Egyéb követelés', 'Egyéb követelések', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (107, 4, '454', 'Szállítók', 'Szállítók', NULL, 0, 20);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (108, 4, '466', 'Előzetes ÁFA', 'Előzetesen felszámított általános forgalmi adó', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (109, 4, '467', 'Fizetendő ÁFA', 'Fizetendő általános forgalmi adó', NULL, 0, 20);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (110, 4, '479', 'Egyéb kötelezettség', 'Egyéb rövid lejáratú kötelezettségek', NULL, 0, 20);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (111, 4, '413', 'Felúj. alap tartalék', 'Lekötött tartalék (felújítási alap)', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (112, 4, '491', 'Nyitómérleg', 'Nyitómérleg számla', NULL, 0, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (113, 4, '492', 'Zárómérleg', 'Zárómérleg számla', NULL, 0, 0);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (121, 5, '5121', 'Vízdíj', 'Víz- és csatornadíj', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (122, 5, '5122', 'Fűtés', 'Fűtési díj', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (123, 5, '5123', 'Áramdíj', 'Villamosenergia-díj', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (124, 5, '5124', 'Szemétszállítás', 'Szemétszállítási díj', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (125, 5, '522', 'Karbantartás', 'Karbantartás, javítás', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (126, 5, '523', 'Takarítás', 'Takarítás', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (127, 5, '524', 'Kezelési díj', 'Közös képviselet díja', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (128, 5, '525', 'Felújítás', 'Felújítás', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (129, 5, '529', 'Egyéb szolgáltatás', 'Egyéb igénybe vett szolgáltatások', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (130, 5, '532', 'Bankköltség', 'Bankköltség', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (131, 5, '533', 'Biztosítás', 'Biztosítási díj', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (132, 5, '511', 'Anyagköltség', 'Anyagköltség', NULL, 0, 13);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (141, 9, '911', 'Közös ktg. bevétel', 'Közös költség bevétel', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (142, 9, '912', 'Felúj. alap bevétel', 'Felújítási alap bevétel', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (143, 9, '913', 'Vízdíj bevétel', 'Vízdíj bevétel', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (144, 9, '914', 'Fűtési díj bevétel', 'Fűtési díj bevétel', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (145, 9, '969', 'Egyéb bevétel', 'Egyéb bevételek', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (146, 9, '971', 'Késedelmi kamat', 'Késedelmi kamat bevétel', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (147, 9, '972', 'Bankkamat', 'Kapott bankkamat', NULL, 0, 9);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (151, 8, '869', 'Egyéb ráfordítás', 'Egyéb ráfordítások', NULL, 0, 16);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (161, 3, '3631', 'Tul.köv. közös ktg', 'Tulajdonosokkal szembeni követelések - közös költség', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (162, 3, '3632', 'Tul.köv. felúj. alap', 'Tulajdonosokkal szembeni követelések - felújítási alap', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (163, 3, '3633', 'Tul.köv. vízdíj', 'Tulajdonosokkal szembeni követelések - vízdíj', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (164, 3, '3634', 'Tul.köv. fűtési díj', 'Tulajdonosokkal szembeni követelések - fűtési díj', NULL, 0, 7);
INSERT INTO SZREND (ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, BESOROLAS) VALUES (165, 3, '3635', 'Tul.köv. kés. kamat', 'Tulajdonosokkal szembeni követelések - késedelmi kamat', NULL, 0, 7);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (101, 1, 'Elszámolási bankszámla', 'Bankszámla', 1, 'T', 201, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (102, 2, 'Felújítási alap bankszámla', 'Felúj. bankszámla', 1, 'T', 202, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (103, 3, 'Pénztár', 'Pénztár', 4, 'T', 203, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (104, 4, 'Átvezetések', 'Átvezetés', 21, 'T', 204, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (105, 5, 'Tulajdonosokkal szembeni követelések', 'Tulajd. követelés', 18, 'T', 205, 7);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (106, 6, 'Egyéb követelések', 'Egyéb követelés', 18, 'T', 206, 7);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (107, 7, 'Szállítók', 'Szállítók', 20, 'K', 207, 20);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (108, 8, 'Előzetesen felszámított ÁFA', 'Előzetes ÁFA', 16, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (109, 9, 'Fizetendő ÁFA', 'Fizetendő ÁFA', 9, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (110, 10, 'Egyéb kötelezettségek', 'Egyéb kötelezettség', 20, 'K', 210, 20);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (111, 11, 'Felújítási alap tartalék', 'Tartalék', 22, 'K', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (121, 12, 'Víz- és csatornadíj', 'Vízdíj', 10, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (122, 13, 'Fűtési díj', 'Fűtés', 10, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (123, 14, 'Villamosenergia-díj', 'Áramdíj', 10, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (124, 15, 'Szemétszállítás', 'Szemétszállítás', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (125, 16, 'Karbantartás, javítás', 'Karbantartás', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (126, 17, 'Takarítás', 'Takarítás', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (127, 18, 'Közös képviselet díja', 'Kezelési díj', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (128, 19, 'Felújítás', 'Felújítás', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (129, 20, 'Egyéb igénybe vett szolgáltatások', 'Egyéb szolgáltatás', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (130, 21, 'Bankköltség', 'Bankköltség', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (131, 22, 'Biztosítási díj', 'Biztosítás', 14, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (132, 23, 'Anyagköltség', 'Anyagköltség', 10, 'T', 0, 13);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (161, 24, 'Közös költség bevétel', 'Közös ktg. bevétel', 8, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (162, 25, 'Felújítási alap bevétel', 'Felúj. alap bevétel', 8, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (163, 26, 'Vízdíj bevétel', 'Vízdíj bevétel', 8, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (164, 27, 'Fűtési díj bevétel', 'Fűtési díj bevétel', 8, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (145, 28, 'Egyéb bevételek', 'Egyéb bevétel', 7, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (165, 29, 'Késedelmi kamat bevétel', 'Késedelmi kamat', 8, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (147, 30, 'Bankkamat bevétel', 'Bankkamat', 8, 'K', 0, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (151, 31, 'Egyéb ráfordítások', 'Egyéb ráfordítás', 13, 'T', 0, 16);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (201, 32, 'Elszámolási bankszámla csökkenés', 'Bankszámla -', 2, 'K', 101, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (202, 33, 'Felújítási alap bankszámla csökkenés', 'Felúj. bankszámla -', 2, 'K', 102, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (203, 34, 'Pénztár kiadás', 'Pénztár -', 5, 'K', 103, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (204, 35, 'Átvezetések (beérkezett)', 'Átvezetés be', 22, 'K', 104, 9);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (205, 38, 'Tulajdonosokkal szembeni követelések csökkenés', 'Tulajd. követelés -', 17, 'K', 105, 7);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (206, 39, 'Egyéb követelések csökkenés', 'Egyéb követelés -', 17, 'K', 106, 7);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (207, 40, 'Szállítók csökkenés', 'Szállítók -', 19, 'T', 107, 20);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (210, 41, 'Egyéb kötelezettségek csökkenés', 'Egyéb kötelezett. -', 19, 'T', 110, 20);
-- The counter rows of the year-end opening: the first rows of columns 21 and 22 (by key).
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (91, 36, 'Áthozott kötelezettségek ellentétele', 'Áthozott köt. ell.', 21, 'T', 0, 12);
INSERT INTO ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT, BESOROLAS) VALUES (92, 37, 'Előző évekről áthozott tartalék', 'Áthozott tartalék', 22, 'K', 0, 12);
-- The keys an account and a row share here name one meaning (the bank account and the
-- bank row, the owners' receivables and their revenue rows); the accounts and rows an office
-- adds get keys above every key of both lists, from their one sequence.
SET GENERATOR KONYVSZAMLA_ID_GEN TO 210;
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (1, 'KK', 'Közös költség', 1, 1, 'K', 161, 100, 'K', 161, 100, 'T', 161, 100, 'K', 141, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (2, 'FA', 'Felújítási alap', 2, 2, 'K', 162, 100, 'K', 162, 100, 'T', 162, 100, 'K', 142, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (3, 'VIZ', 'Vízdíj', 3, 3, 'K', 163, 100, 'K', 163, 100, 'T', 163, 100, 'K', 143, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (4, 'FUT', 'Fűtési díj', 3, 4, 'K', 164, 100, 'K', 164, 100, 'T', 164, 100, 'K', 144, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (5, 'KAM', 'Késedelmi kamat', 5, 5, 'K', 165, 100, 'K', 165, 100, 'T', 165, 100, 'K', 146, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
-- Other revenue: invoiced to a partner it is the partner's receivable (368, not the owners'
-- 363), which the invoice's payment clears; received without an invoice, revenue at once.
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (6, 'EGYB', 'Egyéb bevétel', 8, 6, 'K', 145, 100, 'K', 145, 100, 'T', 106, 100, 'K', 145, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (7, 'BKAM', 'Bankkamat', 5, 18, 'K', 147, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (8, 'KARB', 'Karbantartás, javítás', 9, 14, 'T', 125, 100, 'T', 125, 100, 'T', 125, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (9, 'TAK', 'Takarítás', 9, 7, 'T', 126, 100, 'T', 126, 100, 'T', 126, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (10, 'KEZ', 'Közös képviselet díja', 9, 8, 'T', 127, 100, 'T', 127, 100, 'T', 127, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (11, 'BIZT', 'Biztosítás', 9, 9, 'T', 131, 100, 'T', 131, 100, 'T', 131, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (12, 'VIZSZ', 'Víz- és csatornadíj számla', 9, 10, 'T', 121, 100, 'T', 121, 100, 'T', 121, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (13, 'ARAM', 'Villamos energia', 9, 11, 'T', 123, 100, 'T', 123, 100, 'T', 123, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (14, 'FUTSZ', 'Fűtés, távhő számla', 9, 12, 'T', 122, 100, 'T', 122, 100, 'T', 122, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (15, 'SZEM', 'Szemétszállítás', 9, 13, 'T', 124, 100, 'T', 124, 100, 'T', 124, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (16, 'FEL', 'Felújítás', 9, 15, 'T', 128, 100, 'T', 128, 100, 'T', 128, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (17, 'SZLA', 'Egyéb szállítói számla', 9, 17, 'T', 129, 100, 'T', 129, 100, 'T', 129, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (18, 'BANK', 'Bankköltség', 9, 16, 'T', 130, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (19, 'ATV', 'Átvezetés bankszámláról pénztárba', 6, 19, 'T', 104, 100, 'K', 104, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
-- The owners' payments, by bank or in cash (kind 4, 'Bevétel', which the bank and cash item
-- dialogs offer): in double entry the payment lowers the owners' receivable of its kind
-- (3631-3634) against the bank or cash account of the item; in single entry the same key is
-- the revenue row of that kind.
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (20, 'KKB', 'Közös költség befizetés', 4, 1, 'K', 161, 100, 'K', 161, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (21, 'FAB', 'Felújítási alap befizetés', 4, 2, 'K', 162, 100, 'K', 162, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (22, 'VIZB', 'Vízdíj befizetés', 4, 3, 'K', 163, 100, 'K', 163, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (23, 'FUTB', 'Fűtési díj befizetés', 4, 4, 'K', 164, 100, 'K', 164, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
-- Titles of invoice items (their cost kinds are in a group of kind 'Egyéb', which the invoice
-- item dialogs offer): rent of a common room and a service invoiced on to a partner, whose
-- receivable (368) the payment clears in double entry and which is other revenue when paid;
-- a supplier's repair invoice, its payable (454) cleared by the payment, the cost when paid.
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (24, 'BERL', 'Közös helyiség bérleti díja', 8, 20, 'K', 145, 100, 'K', 145, 100, 'T', 106, 100, 'K', 145, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (25, 'TOVSZ', 'Továbbszámlázott szolgáltatás', 8, 21, 'K', 145, 100, 'K', 145, 100, 'T', 106, 100, 'K', 145, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (26, 'JAV', 'Javítás, karbantartás (szállítói számla)', 9, 22, 'T', 125, 100, 'T', 125, 100, 'T', 125, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
-- Settling what an earlier year left open (kind 'Pénzeszköz mozgás', neither cost nor
-- revenue): a supplier's bill carried from the year before, paid by bank or cash, lowers the
-- suppliers (454; in single entry the suppliers' decrease row); a receivable carried over,
-- collected, lowers the other receivables (368; the receivables' decrease row).
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (27, 'SZALL', 'Szállítói tartozás kiegyenlítése', 7, 23, 'T', 107, 100, 'T', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (28, 'KOVB', 'Követelés beszedése', 7, 24, 'K', 106, 100, 'K', 106, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
-- Suppliers' invoices by what they are, their cost types in the groups of the invoice items:
-- each on its cost (the journal-ledger row of its column, the account of the chart) against
-- the suppliers (454), the cost when paid by bank or cash; gas, which heats, on the heating
-- row. Of a type of their own, 'Szállítói számla', for which the title window offers the
-- cost types of every group (the types of revenues and costs narrow them to the kinds paid
-- by bank or cash).
INSERT INTO SEGED (TABLA, KOD, NEV) VALUES ('JOGCIM', 11, 'Szállítói számla');
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (29, 'VIZSZL', 'Víz- és csatornadíj (szállítói számla)', 11, 25, 'T', 121, 100, 'T', 121, 100, 'T', 121, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (30, 'ARAMSZL', 'Villamos energia (szállítói számla)', 11, 26, 'T', 123, 100, 'T', 123, 100, 'T', 123, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (31, 'GAZSZL', 'Gázdíj (szállítói számla)', 11, 27, 'T', 122, 100, 'T', 122, 100, 'T', 122, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (32, 'FUTSZL', 'Fűtés, távhő (szállítói számla)', 11, 28, 'T', 122, 100, 'T', 122, 100, 'T', 122, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (33, 'SZEMSZL', 'Szemétszállítás (szállítói számla)', 11, 29, 'T', 124, 100, 'T', 124, 100, 'T', 124, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (34, 'TAKSZL', 'Takarítás (szállítói számla)', 11, 30, 'T', 126, 100, 'T', 126, 100, 'T', 126, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (35, 'BIZTSZL', 'Biztosítás (szállítói számla)', 11, 31, 'T', 131, 100, 'T', 131, 100, 'T', 131, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4, TK5, FKV5, SZAZ5) VALUES (36, 'KEZSZL', 'Közös képviselet díja (szállítói számla)', 11, 32, 'T', 127, 100, 'T', 127, 100, 'T', 127, 100, 'K', 107, 100, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 0);
-- The banks by their three-digit bank code (the first three digits of their account
-- numbers), which is also their key; a bank the user adds gets the next free key.
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (100, 'Államkincstár', 'Magyar Államkincstár');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (101, 'Budapest Bank', 'MBH Bank Nyrt. (volt Budapest Bank)');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (103, 'MKB Bank', 'MBH Bank Nyrt. (volt MKB Bank)');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (104, 'K&H Bank', 'K&H Bank Zrt.');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (107, 'CIB Bank', 'CIB Bank Zrt.');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (109, 'UniCredit Bank', 'UniCredit Bank Hungary Zrt.');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (116, 'Erste Bank', 'Erste Bank Hungary Zrt.');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (117, 'OTP Bank', 'OTP Bank Nyrt.');
INSERT INTO BANKOK (ID, ROVIDNEV, NEV) VALUES (120, 'Raiffeisen Bank', 'Raiffeisen Bank Zrt.');
-- Units of measure and meter types; cubic and square metres as "m3" and "m2": the
-- database's character set has no superscript digits.
INSERT INTO MEEGYS (ID, ME) VALUES (1, 'm3');
INSERT INTO MEEGYS (ID, ME) VALUES (2, 'kWh');
INSERT INTO MEEGYS (ID, ME) VALUES (3, 'GJ');
INSERT INTO MEEGYS (ID, ME) VALUES (4, 'm2');
INSERT INTO MEEGYS (ID, ME) VALUES (5, 'db');
INSERT INTO MEEGYS (ID, ME) VALUES (6, 'fő');
INSERT INTO MEEGYS (ID, ME) VALUES (7, 'hó');
-- Each meter type names its fee type (SEGED 'DIJAK': 1 Hidegvíz, 3 Melegvíz, 4 Fűtés, 5 Gáz,
-- 6 Villany): a meter copies it, and its readings are priced by it.
INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP, GYARTO) VALUES (1, 'Hidegvíz', 'm3', 1, NULL);
INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP, GYARTO) VALUES (2, 'Melegvíz', 'm3', 3, NULL);
INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP, GYARTO) VALUES (3, 'Hőmennyiség', 'GJ', 4, NULL);
INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP, GYARTO) VALUES (4, 'Gáz', 'm3', 5, NULL);
INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP, GYARTO) VALUES (5, 'Villany', 'kWh', 6, NULL);
