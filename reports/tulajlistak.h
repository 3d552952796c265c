#pragma once

#include <QString>

class QWidget;

// The query texts of the owner and condominium lists; each takes the current condominium's
// id as its one bound value (the condominium list none).
namespace OwnerListSql {
// The page-break key GRP: 0 none, 1 house number, 2 and staircase, 3 and floor.
QString grpKey(int pageBreak);
// Active owner relationships of units with a positive ownership share.
QString masterList(int pageBreak);
QString attendanceSheet(int pageBreak);
// The address list by the chosen filter (0 owners, 1 payers, 2 either, 3 shown on lists,
// 4 everyone), active or ended relationships, only those whose notification address
// differs; without its order.
QString addressList(int filter, bool activeOnly, bool differentOnly);
// "Csak tulajdonosok (csak aktívak)" and the like.
QString addressFilterText(int filter, bool activeOnly);
// Active owners shown on lists with a telephone number or an e-mail address.
QString phoneList();
// Every condominium with its own accounts, in the chosen order (-1: by id).
QString condominiums(int order);
} // namespace OwnerListSql

// Launchers of the main menu; the command table has checked the right. caption is the
// menu item's caption.
void Trzslista1Click(QWidget* owner, const QString& caption);
void Jelenltiv1Click(QWidget* owner, const QString& caption);
void Tulajdonosokrtstsicmlista1Click(QWidget* owner, const QString& caption);
void TelListClick(QWidget* owner, const QString& caption);
void Trsashzaklistja1Click(QWidget* owner, const QString& caption);

void registerOwnerListCommands();
