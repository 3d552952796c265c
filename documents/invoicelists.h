#pragma once

#include <QtGlobal>

class Dataset;
class QObject;

// The invoice windows' lists: heads of one condominium's year and items of one head, the
// same for incoming and outgoing invoices but for the view and a few shown fields.
namespace InvoiceLists
{

// Heads with the flags KNYVLT, STRN, STRNVA and the posting date KD (blank while unposted),
// amounts in whole forints; outgoing ones with the closed flag LZRT, incoming ones with the
// posting date as text KDSTR (empty while unposted) and their numbers as "S-000000".
Dataset* heads(QObject* parent, bool outgoing);
// Items with their amounts, VAT rate and price masks.
Dataset* items(QObject* parent, bool outgoing);
// The lists an invoice dialog works on when no invoice window opened it: one pair of heads
// and items a direction, kept for the data module's life (none without it). Moving in the
// heads reads the current head's items of the working condominium.
void standalone(bool outgoing, Dataset*& heads, Dataset*& items);
// The heads of the condominium's year by number, from the view of heads (the index on
// THAZID, EV of the heads' table serves it).
void openHeads(Dataset& ds, const char* view, int thazId, int ev);
// The items of one head by position, from the view of items.
void openItems(Dataset& ds, const char* view, int thazId, int ev, qint64 bizszam);

} // namespace InvoiceLists
