#pragma once

#include "importexport/balancenotice.h"
#include "platform/doc/worddocument.h"
#include "reports/fizfelsz.h"

#include <QPair>
#include <QString>
#include <QVector>

// The Word letters of the payment reminder list: for each debtor the template's bookmarks
// filled with the condominium's, the debtor's and the person's data and, at "Tablazat", the
// debtor's lines up to the date.
namespace FizFelszLevel
{

// The bookmarks and their texts in the order they are typed ("Tablazat" apart).
QVector<QPair<QString, QString>> bookmarkTexts(const BalanceNotice::Condominium& thaz,
                                               const FizFelszMerge::Debtor& d,
                                               const QString& levcim, const QString& levirsz,
                                               const QString& levvaros, const QDate& datum,
                                               const QDate& today);

// The debtor's lines up to the date as the "Tablazat" table.
doc::Table lineTable(int thazId, int albId, int lakoId, const QDate& datum);

// FizFelszMerge's filling.
bool make(const QString& templatePath, int thazId, const QVector<FizFelszMerge::Debtor>& debtors,
          const QDate& datum, const QString& outPath, QString* error,
          const std::function<void()>& step);

// Attaches the filling and the template folder to the reminder dialog.
void attach();

} // namespace FizFelszLevel
