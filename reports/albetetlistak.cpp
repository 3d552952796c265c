/*
 * Four balance and charge lists of the current condominium. Each asks for a period in a dialog,
 * then builds its report inside runListJob and, after asking, exports it to a spreadsheet or runs
 * the print sequence. registerAlbetetListCommands registers each list under its command name. The
 * heading texts come from the current row of dm->Tbl.
 */
#include "reports/albetetlistak.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "reports/frmido2.h"
#include "reports/frmido3.h"
#include "reports/reportframe.h"
#include "reports/rptalbegy.h"
#include "reports/rpteloirjogcim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace {

// Returns an empty string when dm is null, so the headings stay blank instead of failing.
QString thazText(const char* field)
{
    return dm ? dm->Tbl->value(QString::fromLatin1(field)).toString().trimmed() : QString();
}

QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// Works for any report type that has Haz, Varos, Cim and Ids labels.
template <class R> void setHeading(R& rep, const QDate& from, const QDate& to)
{
    rep.Haz->setText(thazText("NEV"));
    rep.Varos->setText(thazText("IRSZAM") + QLatin1Char(' ') + thazText("VAROS"));
    rep.Cim->setText(thazText("UTCA") + QLatin1Char(' ') + thazText("HAZ"));
    rep.Ids->setText(QStringLiteral("Időszak: ") + day(from) + QStringLiteral(" - ") + day(to));
}

QString hazcim()
{
    return thazText("VAROS") + QLatin1Char(' ') + thazText("UTCA") + QLatin1Char(' ')
           + thazText("HAZ");
}

} // namespace

// Here the nt checkbox means active units only; it starts checked. A ResultCode of 2 ends the
// command without a list.
void Egyenlegsszestalbettenknt1Click(QWidget* owner, const QString& listName)
{
    TfrmIdo3 dlg(owner);
    dlg.nt->setText(QStringLiteral("Aktív / Mind"));
    dlg.nt->show();
    dlg.nt->setChecked(true);
    dlg.SameYearOnly = 0;
    dlg.ChBoxNullas->setText(QStringLiteral("Nullás egyenleggel rendelkezőket is"));
    dlg.ChBoxNullas->show();
    dlg.ChBoxNullas->setChecked(false);
    dlg.exec();
    if (dlg.ResultCode == 2)
        return;
    const QDate from = dlg.Datefrom->date();
    const QDate to = dlg.Dateto->date();
    const bool activeOnly = dlg.nt->isChecked();
    const bool zeroToo = dlg.ChBoxNullas->isChecked();
    const int order = dlg.rgItemIndex();
    // guard.beforeDialog is called before the spreadsheet question. The spreadsheet branch uses
    // its own ordering and calls prepareData(true) whatever the zero-balance checkbox says. The
    // print branch uses the chosen order and the checkbox.
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptAlbEgy rep;
        const QString sql = AlbEgySql::byUnit(activeOnly);
        const QVariantList params = AlbEgySql::byUnitParams(AktThazId, from, to);
        guard.beforeDialog();
        const bool excel = ReportFrame::askExcel(
            owner, QStringLiteral("Excelben kéri a listát?\r\rMegjegyzés: Ha Excelben kéri az "
                                  "adatokat, akkor azok névsor és albetét cím szerint lesznek "
                                  "rendezve."));
        if (excel) {
            rep.Ds->setSql(sql + AlbEgySql::byUnitExcelOrder(), params);
            rep.Ds->open();
            rep.prepareData(true);
            ReportFrame::excelExport(owner, *rep.Ds, listName, true,
                                     day(from) + QLatin1Char('-') + day(to));
        } else {
            rep.Ds->setSql(sql + AlbEgySql::byUnitOrder(order), params);
            rep.Ds->open();
            rep.prepareData(zeroToo);
            setHeading(rep, from, to);
            ReportFrame::printSequence(rep, owner, &guard);
        }
        rep.Ds->close();
    });
}

// Here nt means a page break per resident and starts unchecked. ntClick runs after the extra
// controls are shown, so their state follows the checkbox.
void Egyenlegsszesthavibontsban1Click(QWidget* owner, const QString& listName)
{
    TfrmIdo3 dlg(owner);
    dlg.nt->setText(QStringLiteral("Lapdobás lakónként"));
    dlg.nt->show();
    dlg.nt->setChecked(false);
    dlg.SameYearOnly = 0;
    dlg.resize(dlg.width(), 250);
    dlg.LabelSzTip->setText(QStringLiteral("Megjelenítendő számlaszám típusa (lapdobáskor)"));
    dlg.LabelSzTip->show();
    dlg.DBLCBSztip->show();
    dlg.ntClick();
    // Only accounts with a bank ID that belong to this condominium and have a SEGED type row for
    // SAJAT_BANKOK are offered.
    tryDb(owner, [&] {
        dlg.ADODSSajatBankok->setSql(
            QStringLiteral(" SELECT SB.Id, SB.bankid,SB.tipus,SB.bankszam,(SB.nev||' - '|| "
                           "seged.nev||': ') as szamlatipus,SB.THAZID,"
                           "SB.KonyvKapcs,SB.Ktgh FROM SAJAT_BANKOK SB LEFT JOIN SEGED ON "
                           "SEGED.kod = SB.TIPUS  WHERE SB.bankid IS NOT null AND SB.THAZID = ? "
                           "AND Seged.TABLA = 'SAJAT_BANKOK' "),
            {AktThazId});
        dlg.ADODSSajatBankok->open();
    });
    dlg.exec();
    if (dlg.ResultCode == 2)
        return;
    const QDate from = dlg.Datefrom->date();
    const QDate to = dlg.Dateto->date();
    const bool pageBreak = dlg.nt->isChecked();
    const QString szamla = dlg.SzTipText;
    const int order = dlg.rgItemIndex();
    // The rows are opened before the spreadsheet question, so both branches work on the same data.
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptAlbEgyho rep;
        rep.Ds->setSql(AlbEgySql::byMonth(order), AlbEgySql::byMonthParams(AktThazId, from, to));
        rep.Ds->open();
        guard.beforeDialog();
        if (ReportFrame::askExcel(owner)) {
            ReportFrame::excelExport(owner, *rep.Ds, listName, true,
                                     day(from) + QLatin1Char('-') + day(to));
        } else {
            setHeading(rep, from, to);
            rep.setPageBreak(pageBreak, szamla);
            ReportFrame::printSequence(rep, owner, &guard);
        }
        rep.Ds->close();
    });
}

namespace {

// The lists asking the period in TFrmIdo2: the heading, the rows, then the spreadsheet or
// the print sequence.
template <class R>
void ido2List(QWidget* owner, const QString& listName,
              const std::function<void(R&, const QDate&, const QDate&)>& open)
{
    // The report type R must have Idoszak, Haznev, Hazcim and Adatok. open fills Adatok after the
    // heading is set.
    TFrmIdo2 dlg(owner);
    dlg.exec();
    if (dlg.ResultCode == 2)
        return;
    const QDate from = dlg.Datefrom->date();
    const QDate to = dlg.Dateto->date();
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        R rep;
        rep.Idoszak->setText(day(from) + QStringLiteral(" - ") + day(to));
        rep.Haznev->setText(thazText("HAZNEV"));
        rep.Hazcim->setText(hazcim());
        open(rep, from, to);
        guard.beforeDialog();
        if (ReportFrame::askExcel(owner, QStringLiteral("Kívánja Excelben a listát?")))
            ReportFrame::excelExport(owner, *rep.Adatok, listName, true, {});
        else
            ReportFrame::printSequence(rep, owner, &guard);
        rep.Adatok->close();
    });
}

} // namespace

void Egyenlegszzestalbettekreidszakonknt1Click(QWidget* owner, const QString& listName)
{
    ido2List<TRptEgyOsszAlb>(owner, listName,
                             [](TRptEgyOsszAlb& rep, const QDate& from, const QDate& to) {
                                 rep.Adatok->setSql(AlbEgySql::itemised(),
                                                    AlbEgySql::itemisedParams(AktThazId, from,
                                                                              to));
                                 rep.Adatok->open();
                             });
}

void Elrsokjogcmszerinthavibontsban1Click(QWidget* owner, const QString& listName)
{
    ido2List<TRptEloirJogcim>(
        owner, listName, [](TRptEloirJogcim& rep, const QDate& from, const QDate& to) {
            rep.Adatok->setSql(EloirJogcimSql::sql(from, to),
                               EloirJogcimSql::params(AktThazId, from, to));
            rep.Adatok->open();
            // Labels are set for the spreadsheet and print columns, and the three ID columns are
            // hidden.
            for (auto [f, l] : {std::pair{"OSSZEG", "Összeg"},
                                std::pair{"ELOIRDAT", "Előírás dátuma"},
                                std::pair{"JOGCIMNEV", "Előírás jogcíme"},
                                std::pair{"LAKONEV", "Tulajdonos neve"},
                                std::pair{"LAKCIM", "Albetét címe"}})
                rep.Adatok->setDisplayLabel(QString::fromLatin1(f), QString::fromUtf8(l));
            for (const char* f : {"THAZID", "ALB_ID", "LAKOID"})
                rep.Adatok->setVisible(QString::fromLatin1(f), false);
        });
}

void registerAlbetetListCommands()
{
    // Each entry pairs a command name with the function that runs it.
    const std::pair<const char*, void (*)(QWidget*, const QString&)> items[] = {
        {"Egyenlegsszestalbettenknt1", &Egyenlegsszestalbettenknt1Click},
        {"Egyenlegsszesthavibontsban1", &Egyenlegsszesthavibontsban1Click},
        {"Egyenlegszzestalbettekreidszakonknt1", &Egyenlegszzestalbettekreidszakonknt1Click},
        {"Elrsokjogcmszerinthavibontsban1", &Elrsokjogcmszerinthavibontsban1Click}};
    for (const auto& [item, fn] : items) {
        // The function pointer is copied into f because structured bindings cannot be captured by
        // a lambda before C++20.
        const auto f = fn;
        CommandTable::registerOpener(QString::fromLatin1(item), [f](const CommandContext& ctx) {
            f(ctx.owner(), ctx.listName());
        });
    }
}
