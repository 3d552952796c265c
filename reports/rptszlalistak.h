#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;

// What the invoice list dialogs return.
struct SzlaListParams
{
    bool kimeno = false;  // outgoing invoices, otherwise incoming
    QDate from;
    QDate to;
    QVariant partner;     // null: every partner
    bool nyitott = false; // only groups whose debit and credit differ
    int idosz = 0;        // 0 completion, 1 issue, 2 payment deadline, 3 booking date
    int szlsrt = 0;       // register order: number, issue, completion, payment deadline
    QString szlsrtText;
};

// SQL with its bound values.
struct SzlaListQuery
{
    QString sql;
    QVariantList params;
};

// The queries and texts of the invoice lists, apart from the windows.
namespace SzlaLists {
// The settlement rows of one condominium (LIKVID), by partner, group and entry.
SzlaListQuery likvid(const SzlaListParams& p, int thazId);
// The settlement rows of every condominium with its list name.
SzlaListQuery likvidAll(const SzlaListParams& p);
// The invoice heads of one condominium in the chosen order.
SzlaListQuery szlaRegister(const SzlaListParams& p, int thazId);

// "Kimenő Számlák adatai (csak a nyitott számlák)" and the like.
QString likvidTitle(const SzlaListParams& p);
// "Időszak: 2024.01.01-tól 2024.03.31-ig a számla kelte szetrint" and the like.
QString likvidPeriod(const SzlaListParams& p);
QString registerTitle(const SzlaListParams& p);
// The period with the kind, a line break and the order.
QString registerPeriod(const SzlaListParams& p);
// "Időszak: " + from + "-" + to, the spreadsheet's subtitle.
QString excelSubtitle(const SzlaListParams& p);
} // namespace SzlaLists

// The list commands. The caller has checked the right; caption is the menu item's caption
// (the spreadsheet's list title).
void Szmlkadatai1Click(QWidget* owner, const QString& caption);
void Szmlanyilvntarts1Click(QWidget* owner, const QString& caption);
void Szmlkadatai2Click(QWidget* owner, const QString& caption);

// Attaches the three commands to the main menu.
void registerInvoiceListCommands();
