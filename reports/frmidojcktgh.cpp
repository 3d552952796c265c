/*
 * Adds a cost-centre choice to the income and expense lists of TFrmIdoJc and adapts the report to
 * it. The constructor loads the current condominium's cost centres into ktgid with none chosen.
 * checkMore refuses to continue until one is picked, and costCentre passes its ID on. reportTitle,
 * excelName and setUpBands rename the report and switch its groups for each mode. Cancel clears
 * the choice before the base cancel runs.
 */
#include "reports/frmidojcktgh.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "reports/rptktgnforg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmIdoJcktgh::TFrmIdoJcktgh(QWidget* parent)
    : TFrmIdoJc(parent, QStringLiteral("Költséghely,költségnem lista paraméterek")),
      LabelKtgh(new QLabel(QStringLiteral("Költséghely:"), this)), ktgid(new QComboBox(this)),
      ktgh(new Dataset(this))
{
    auto* form = new QFormLayout;
    form->addRow(LabelKtgh, ktgid);
    extras()->insertLayout(0, form);
    ktgid->setMinimumWidth(300);
    tryDb(this, [&] {
        ktgh->setSql(QStringLiteral("Select Id, Thaz_id, Nev||' ('||Kod||')' nev from ktgh "
                                    "Where Thaz_id = ?"),
                     {AktThazId});
        ktgh->open();
    });
    // Each item shows "name (code)" and carries the row's ID as its data, which costCentre
    // returns.
    for (int r = 0; r < ktgh->rowCount(); ++r)
        ktgid->addItem(ktgh->value(r, QStringLiteral("NEV")).toString(),
                       ktgh->value(r, QStringLiteral("ID")));
    // No cost centre is preselected, so checkMore forces an explicit choice.
    ktgid->setCurrentIndex(-1);
}

void TFrmIdoJcktgh::CancelbtnClick()
{
    // Clearing first means the cost centre of a cancelled listing does not carry over to the next
    // one.
    ktgid->setCurrentIndex(-1);
    TFrmIdoJc::CancelbtnClick();
}

bool TFrmIdoJcktgh::checkMore()
{
    if (ktgid->currentIndex() >= 0)
        return true;
    Dialogs::error(this, QStringLiteral("Kötelező egy költséghely kiválasztása!"));
    return false;
}

QVariant TFrmIdoJcktgh::costCentre() const
{
    // Null when nothing is chosen, the same as the base's default of no cost centre.
    return ktgid->currentIndex() >= 0 ? ktgid->currentData() : QVariant();
}

QString TFrmIdoJcktgh::reportTitle(KtgMode m) const
{
    switch (m) {
    case KtgMode::TET:
        return QStringLiteral("Éves költségek költséghelyenként,bizonylatonként");
    case KtgMode::JC:
        return QStringLiteral("Éves költségek költséghelyenként, jogcímenként");
    case KtgMode::KTG:
        return QStringLiteral("Éves költségek költséghelyenként, költségnemenként");
    case KtgMode::KCS:
        return QStringLiteral("Éves költségek költséghelyenként, költségnem csoportonként");
    // FCS has no wording of its own and falls through to the plain title below.
    case KtgMode::FCS:
        break;
    }
    return QStringLiteral("Éves költségek költséghelyenként");
}

QString TFrmIdoJcktgh::excelName(KtgMode m) const
{
    // The spreadsheet gets the same name as the printed title.
    return reportTitle(m);
}

void TFrmIdoJcktgh::setUpBands(KtgnforgReport& r, KtgMode m, bool withBalances)
{
    // The base setup runs first, so the year headings, cost-centre name and band switches below
    // override whatever it set.
    TFrmIdoJc::setUpBands(r, m, withBalances);
    r.setYearHeadings(year(), false);
    r.setCostCentre(ktgid->currentText());
    switch (m) {
    case KtgMode::TET: {
        // The cast is unchecked, so in TET mode the report passed in must really be a
        // TRptKtgnforgtet.
        auto& t = static_cast<TRptKtgnforgtet&>(r);
        for (ReportGroup* g : {t.focsop, t.csop, t.ktgn, t.jogcim})
            g->setEnabled(true);
        t.QRBand5->setEnabled(true);
        break;
    }
    case KtgMode::FCS:
        // In FCS mode the three grouping levels and QRBand5 are switched off.
        for (ReportGroup* g : {r.focsop, r.csop, r.ktgn})
            g->setEnabled(false);
        r.QRBand5->setEnabled(false);
        break;
    default:
        break;
    }
}
