/*
 * Wires the journal-ledger menu commands to their lists. Each Click handler asks for a period, and
 * a row or title where the list takes one, and on acceptance calls a list function in NfktLists.
 * That function builds the NfkQuery and passes it with a subtitle to NfkLists::run, together with
 * a factory for a fresh form and a callback that reshapes the form and sets its choice line from
 * the loaded data set. byRowList and monthList share the three by-row lists and the three monthly
 * lists, differing only in title and Shape. registerNfktCommands enters each handler in the
 * command table under its menu item name.
 */
#include "reports/rptnfktcommands.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "reports/frmido.h"
#include "reports/frmidojogcim.h"
#include "reports/frmidorovat.h"
#include "reports/rptnfkcommands.h"
#include "reports/rptnfkquery.h"
#include "reports/rptnfkt.h"

#include <QDateEdit>

namespace
{

// "from-to" of the spreadsheet's subtitle without the "Időszak: " in front.
QString datesOnly(const NfkQuery& q)
{
    // Drops the first 9 characters, the length of "Időszak: ", and keeps only the dates.
    return q.periodFilter().mid(QStringLiteral("Időszak: ").size());
}

// "Vizsgált rovatok: " with the name of the first row's journal-ledger row, or MIND.
void rowLabel(ReportItem* prms, const Dataset& ds, const QVariant& rovat)
{
    // A Null row means the lists are unlimited. Otherwise the query holds only the chosen row, so
    // the first record's ROVATNEV names it.
    if (rovat.isNull())
        prms->setText(QStringLiteral("Vizsgált rovatok: MIND"));
    else
        prms->setText(QStringLiteral("Vizsgált rovatok: ") +
                      ds.value(0, QStringLiteral("ROVATNEV")).toString());
}

// The shape sets the itemised flag of the query: when not itemised, the query puts a line's whole
// turnover into KFT, the one sum the reshaped form still shows.
void byRowList(QWidget* owner, const QString& listName, const QString& title, const QDate& from,
               const QDate& to, const QVariant& rovat, TRptNFKT::Shape shape)
{
    const NfkQuery q =
        NfkQuery::byRow(AktThazId, from, to, rovat, shape == TRptNFKT::Shape::Itemised);
    NfkLists::run<TRptNFKT>(
        owner, listName, q, q.periodFilter(), [&] { return std::make_unique<TRptNFKT>(title); },
        [&](TRptNFKT& r) {
            r.setShape(shape);
            // The summed list has no row choice, so its choice line keeps the form's "MIND".
            if (shape != TRptNFKT::Shape::Summed)
                rowLabel(r.prms, *r.ds, rovat);
        });
}

void monthList(QWidget* owner, const QString& listName, const QString& title, const QDate& from,
               const QDate& to, const QVariant& rovat, TRptNFKTHO::Shape shape)
{
    const NfkQuery q = NfkQuery::monthsByRow(AktThazId, from, to, rovat);
    // Only the by-column form keeps the "Időszak: " prefix in the subtitle; the other two show the
    // dates alone.
    const QString filter = shape == TRptNFKTHO::Shape::ByColumn ? q.periodFilter() : datesOnly(q);
    NfkLists::run<TRptNFKTHO>(
        owner, listName, q, filter, [&] { return std::make_unique<TRptNFKTHO>(title); },
        [&](TRptNFKTHO& r) {
            r.setShape(shape);
            Dataset& ds = *r.ds;
            switch (shape) {
            case TRptNFKTHO::Shape::ByTitle:
                rowLabel(r.prms, ds, rovat);
                break;
            case TRptNFKTHO::Shape::ByRow:
                // By row the title fields leave the data set and FT gets a label telling that
                // per-row totals are left to the spreadsheet.
                ds.setVisible(QStringLiteral("JOGCIM"), false);
                ds.setVisible(QStringLiteral("JOGCIMNEV"), false);
                ds.setDisplayLabel(
                    QStringLiteral("FT"),
                    QStringLiteral("Forgalom - rovatonkénti összegzést Excellel kell elvégezni"));
                break;
            case TRptNFKTHO::Shape::ByColumn:
                // By column the row and title fields all leave the data set, and FT's label tells
                // that the grand total is left to the spreadsheet.
                for (const char* f : {"ROVAT", "ROVATNEV", "JOGCIM", "JOGCIMNEV"})
                    ds.setVisible(QString::fromLatin1(f), false);
                ds.setDisplayLabel(
                    QStringLiteral("FT"),
                    QStringLiteral("Összesen - a fő összegzést az Excellel kell elvégezni"));
                break;
            }
        });
}

// A period dialog shown modally with the owner; false when cancelled.
template <class D, class Get> bool ask(QWidget* owner, QDate* from, QDate* to, Get get)
{
    // The dialog runs modally; a ResultCode of 2 is taken as a cancel and every other code as an
    // accept.
    D dlg(owner);
    dlg.exec();
    if (dlg.ResultCode == 2)
        return false;
    *from = dlg.Datefrom->date();
    *to = dlg.Dateto->date();
    get(dlg);
    return true;
}

} // namespace

namespace NfktLists
{

void itemised(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
              const QVariant& rovat)
{
    // The same query and form as the next two, differing only in title and in Shape.
    byRowList(owner, listName, QStringLiteral("Naplófőkönyv forgalom rovatonként, tételes"), from,
              to, rovat, TRptNFKT::Shape::Itemised);
}

void byRow(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
           const QVariant& rovat)
{
    byRowList(owner, listName, QStringLiteral("Naplófőkönyv forgalom rovatonként"), from, to, rovat,
              TRptNFKT::Shape::ByRow);
}

void summed(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    byRowList(owner, listName, QStringLiteral("Naplófőkönyv forgalom, összesített"), from, to, {},
              TRptNFKT::Shape::Summed);
}

void monthsByTitle(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
                   const QVariant& rovat)
{
    monthList(owner, listName,
              QStringLiteral("Naplófőkönyv forgalom, havi bontásban, jogcímenként"), from, to,
              rovat, TRptNFKTHO::Shape::ByTitle);
}

void monthsByRow(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    monthList(owner, listName,
              QStringLiteral("Naplófőkönyv forgalom, havi bontásban, rovat alábontásonként"), from,
              to, {}, TRptNFKTHO::Shape::ByRow);
}

void months(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    monthList(owner, listName, QStringLiteral("Naplófőkönyv forgalom, havi bontásban"), from, to,
              {}, TRptNFKTHO::Shape::ByColumn);
}

void titleMonthsByRow(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
                      const QString& jogcim)
{
    const NfkQuery q = NfkQuery::monthsByTitle(AktThazId, from, to, jogcim);
    const QString title =
        QStringLiteral("Jogcímenkénti forgalom, havi bontásban, rovat alábontásonként");
    NfkLists::run<TRptNFKTHOJC>(
        owner, listName, q, q.periodFilter(), [&] { return std::make_unique<TRptNFKTHOJC>(title); },
        [&](TRptNFKTHOJC& r) {
            // The by-row labels stay under "Rovat alábontás", moved up to the first line.
            r.setByColumn(false);
            // An empty code means every title. With a code but no rows, the code alone is shown,
            // since there is no first record to give its name.
            if (jogcim.isEmpty())
                r.prms->setText(QStringLiteral("Jogcímek: MIND"));
            else if (r.ds->isEmpty())
                r.prms->setText(QStringLiteral("Jogcímek: ") + jogcim);
            else
                r.prms->setText(QStringLiteral("Jogcímek: ") +
                                r.ds->value(0, QStringLiteral("JOGCIM")).toString() +
                                QStringLiteral(" - ") +
                                r.ds->value(0, QStringLiteral("JOGCIMNEV")).toString());
        });
}

void titleMonthsByColumn(QWidget* owner, const QString& listName, const QDate& from,
                         const QDate& to)
{
    const NfkQuery q = NfkQuery::monthsByTitleColumn(AktThazId, from, to);
    const QString title =
        QStringLiteral("Jogcímenkénti forgalom, havi bontásban, naplófőkönyv rovatonként");
    NfkLists::run<TRptNFKTHOJC>(
        owner, listName, q, q.periodFilter(), [&] { return std::make_unique<TRptNFKTHOJC>(title); },
        [](TRptNFKTHOJC& r) {
            r.setByColumn(true);
            // The query gives the column number and name under ROVAT and ROVATNEV, so the
            // spreadsheet shows them as NFK and NFKNEV.
            r.ds->setDisplayLabel(QStringLiteral("ROVAT"), QStringLiteral("NFK"));
            r.ds->setDisplayLabel(QStringLiteral("ROVATNEV"), QStringLiteral("NFKNEV"));
        });
}

void columnCheck(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    const NfkQuery q = NfkQuery::columnCheck(AktThazId, from, to);
    // The check form needs no reshaping, so the callback does nothing.
    NfkLists::run<TRptNFKEgal>(
        owner, listName, q, q.periodFilter(), [] { return std::make_unique<TRptNFKEgal>(); },
        [](TRptNFKEgal&) {});
}

} // namespace NfktLists

void Knyvelsibizonylatokrovatonknttteles1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    QVariant rovat;
    // The row dialog also yields the chosen row, Null for every row; nothing runs on cancel.
    if (ask<TfrmIdoRovat>(owner, &from, &to, [&](TfrmIdoRovat& d) { rovat = d.rovat(); }))
        NfktLists::itemised(owner, listName, from, to, rovat);
}

void Naplfknyvforgalomrovatonknt1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    QVariant rovat;
    if (ask<TfrmIdoRovat>(owner, &from, &to, [&](TfrmIdoRovat& d) { rovat = d.rovat(); }))
        NfktLists::byRow(owner, listName, from, to, rovat);
}

void Naplfknyvforgalomoszloponknt1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    // The list runs only when askPeriod returns true.
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfktLists::summed(owner, listName, from, to);
}

void Naplfknyvforgalomhavibontsbanjogcmenknt1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    QVariant rovat;
    if (ask<TfrmIdoRovat>(owner, &from, &to, [&](TfrmIdoRovat& d) { rovat = d.rovat(); }))
        NfktLists::monthsByTitle(owner, listName, from, to, rovat);
}

void Naplfknyvforgalomhavibontsbanrovatalbontsonknt1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfktLists::monthsByRow(owner, listName, from, to);
}

void Naplfknyvforgalomhavibontsban1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfktLists::months(owner, listName, from, to);
}

void Jogcmenkntiforgalomhavibontsbanrovatalbontsonknt1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    QString jogcim;
    // The title dialog yields the title code, which is empty when every title is wanted.
    if (ask<TfrmIdoJogcim>(owner, &from, &to, [&](TfrmIdoJogcim& d) { jogcim = d.jogcimKod(); }))
        NfktLists::titleMonthsByRow(owner, listName, from, to, jogcim);
}

void JogcmenkntiforgalomhavibontsbanNFKrovatonknt1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfktLists::titleMonthsByColumn(owner, listName, from, to);
}

void Naplfknyvrovatokellenrzse1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfktLists::columnCheck(owner, listName, from, to);
}

void registerNfktCommands()
{
    using Fn = void (*)(QWidget*, const QString&);
    // Maps each menu item name to its handler.
    const QList<QPair<const char*, Fn>> commands = {
        {"Knyvelsibizonylatokrovatonknttteles1", Knyvelsibizonylatokrovatonknttteles1Click},
        {"Naplfknyvforgalomrovatonknt1", Naplfknyvforgalomrovatonknt1Click},
        {"Naplfknyvforgalomoszloponknt1", Naplfknyvforgalomoszloponknt1Click},
        {"Naplfknyvforgalomhavibontsbanjogcmenknt1", Naplfknyvforgalomhavibontsbanjogcmenknt1Click},
        {"Naplfknyvforgalomhavibontsbanrovatalbontsonknt1",
         Naplfknyvforgalomhavibontsbanrovatalbontsonknt1Click},
        {"Naplfknyvforgalomhavibontsban1", Naplfknyvforgalomhavibontsban1Click},
        {"Jogcmenkntiforgalomhavibontsbanrovatalbontsonknt1",
         Jogcmenkntiforgalomhavibontsbanrovatalbontsonknt1Click},
        {"JogcmenkntiforgalomhavibontsbanNFKrovatonknt1",
         JogcmenkntiforgalomhavibontsbanNFKrovatonknt1Click},
        {"Naplfknyvrovatokellenrzse1", Naplfknyvrovatokellenrzse1Click},
    };
    for (const auto& [item, fn] : commands)
        CommandTable::registerOpener(QString::fromLatin1(item), [fn](const CommandContext& ctx) {
            fn(ctx.owner(), ctx.listName());
        });
}
