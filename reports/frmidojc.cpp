/*
 * Builds the cost-list parameter dialog and runs the list it asks for. A year combo sets the
 * period to that whole year, a checkable list picks item kinds, and a title chooser appears only
 * in TET mode; an option adds cash and bank opening and closing balances. ListaMod, set per menu
 * command, selects one of five KtgMode values, which decide the report class, its grouping bands,
 * its title and the columns hidden in an Excel export. OK either exports the dataset to Excel or
 * fills the report header from THAZ and prints.
 */
#include "reports/frmidojc.h"

#include "core/commands.h"
#include "core/trydb.h"
#include "reports/frmidojcktgh.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "reports/reportframe.h"
#include "reports/rptktgnforg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The order matters: kinds() returns these row indexes, and FormActivate ticks rows 0 and 1.
const char* const kKinds[] = {"Bevétel", "Kiadás", "Tájékoztató", "egyiksem (-)"};

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

TFrmIdoJc::TFrmIdoJc(QWidget* parent)
    : TFrmIdoJc(parent, QStringLiteral("Költségnem lista paraméterek"))
{
}

TFrmIdoJc::TFrmIdoJc(QWidget* parent, const QString& caption)
    : PeriodDialog(parent, caption, Check::None, true),
      LabelEv(new QLabel(QStringLiteral("Tárgyév:"), this)), Targyev(new QComboBox(this)),
      mtip(new QListWidget(this)), LabelJc(new QLabel(QStringLiteral("Jogcim:"), this)),
      Jcid(new QComboBox(this)),
      bpny(new QCheckBox(QStringLiteral("Bank/Pénztár nyitó-záró adatokkal"), this)),
      years(new Dataset(this)), jogcim(new Dataset(this))
{
    build();
}

void TFrmIdoJc::build()
{
    Label1->setText(QStringLiteral("Időszak:"));
    Label2->hide();
    OKbtn->setText(QStringLiteral("Listáz"));
    Cancelbtn->setText(QStringLiteral("Bezár"));
    auto* form = new QFormLayout;
    form->addRow(LabelEv, Targyev);
    form->addRow(LabelJc, Jcid);
    extras()->addLayout(form);
    // Every kind starts unticked; FormActivate ticks the first two.
    for (const char* k : kKinds) {
        auto* it = new QListWidgetItem(QString::fromUtf8(k), mtip);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    mtip->setMaximumHeight(80);
    extras()->addWidget(mtip);
    extras()->addWidget(bpny);
    Jcid->setMinimumWidth(300);

    // FormCreate: the years, the period from 1 January of the working year.
    tryDb(this, [&] {
        years->setSql(QStringLiteral("Select ev from years Order by Ev"));
        years->open();
    });
    // Each year is both the text and the data, so year() reads it back as an int.
    for (int r = 0; r < years->rowCount(); ++r)
        Targyev->addItem(years->value(r, QStringLiteral("EV")).toString(),
                         years->value(r, QStringLiteral("EV")));
    // findData gives -1 when AktEv is not among the years, and FormActivate then picks the first
    // year.
    Targyev->setCurrentIndex(Targyev->findData(AktEv));
    // An AktEv of 0 or less falls back to the current calendar year; TargyevClick later replaces
    // this with the chosen year's bounds.
    Datefrom->setDate(QDate(AktEv > 0 ? AktEv : QDate::currentDate().year(), 1, 1));
    Jcid->setCurrentIndex(-1);

    connect(Targyev, &QComboBox::activated, this, &TFrmIdoJc::TargyevClick);
    // Every title change, clearing included, runs JcidExit to lock or unlock the kind list.
    connect(Jcid, &QComboBox::currentIndexChanged, this, &TFrmIdoJc::JcidExit);
}

void TFrmIdoJc::showEvent(QShowEvent* e)
{
    PeriodDialog::showEvent(e);
    // Once: coming back from a preview keeps the period the user has edited.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmIdoJc::FormActivate()
{
    // Only TET mode lists titles, and the title list is read once, when first needed.
    const bool tet = ktgModeOf(ListaMod) == KtgMode::TET;
    LabelJc->setVisible(tet);
    Jcid->setVisible(tet);
    if (tet && Jcid->count() == 0) {
        tryDb(this, [&] {
            jogcim->setSql(QStringLiteral("select ID, JOGNEV from JOGCIM_VIEW order by JOGNEV"));
            jogcim->open();
        });
        // Signals stay blocked until the filling ends, so JcidExit does not run for the added
        // items or for the final -1.
        const QSignalBlocker block(Jcid);
        for (int r = 0; r < jogcim->rowCount(); ++r)
            Jcid->addItem(jogcim->value(r, QStringLiteral("JOGNEV")).toString(),
                          jogcim->value(r, QStringLiteral("ID")));
        Jcid->setCurrentIndex(-1);
    }
    if (Targyev->currentIndex() < 0 && Targyev->count() > 0)
        Targyev->setCurrentIndex(0);
    // Resets the period to the selected year's full range, replacing the constructor's default.
    TargyevClick();
    // Bevétel and Kiadás are ticked when the dialog is first shown.
    mtip->item(0)->setCheckState(Qt::Checked);
    mtip->item(1)->setCheckState(Qt::Checked);
}

int TFrmIdoJc::year() const
{
    // Returns 0 when no year is selected; TargyevClick ignores that value and TargyevExit disables
    // OK for it.
    return Targyev->currentIndex() < 0 ? 0 : Targyev->currentData().toInt();
}

// Indexes into kKinds of the ticked rows: Bevétel and Tájékoztató give {0, 2}.
QList<int> TFrmIdoJc::kinds() const
{
    QList<int> out;
    for (int i = 0; i < mtip->count(); ++i)
        if (mtip->item(i)->checkState() == Qt::Checked)
            out << i;
    return out;
}

void TFrmIdoJc::TargyevClick()
{
    const int y = year();
    if (y <= 0)
        return;
    Datefrom->setDate(QDate(y, 1, 1));
    Dateto->setDate(QDate(y, 12, 31));
}

void TFrmIdoJc::TargyevExit()
{
    OKbtn->setEnabled(year() > 0);
}

void TFrmIdoJc::JcidExit()
{
    // A chosen title ticks and locks every kind, so a single-title list covers all four. Clearing
    // the title unlocks the list but keeps the ticks.
    if (Jcid->currentIndex() >= 0) {
        for (int i = 0; i < mtip->count(); ++i)
            mtip->item(i)->setCheckState(Qt::Checked);
        mtip->setEnabled(false);
    } else {
        mtip->setEnabled(true);
    }
}

bool TFrmIdoJc::eventFilter(QObject* o, QEvent* e)
{
    if (o == Targyev && e->type() == QEvent::FocusOut) {
        // Leaving the year, unless for "Bezár".
        if (QApplication::focusWidget() != Cancelbtn)
            TargyevExit();
        // Returning false passes the focus-out on to the combo, and the base filter is skipped for
        // it.
        return false;
    }
    return PeriodDialog::eventFilter(o, e);
}

void TFrmIdoJc::CancelbtnClick()
{
    // Clearing title and year leaves year() at 0 and no title afterwards; if a title was chosen,
    // JcidExit runs and unlocks the kind list.
    Jcid->setCurrentIndex(-1);
    Targyev->setCurrentIndex(-1);
    PeriodDialog::CancelbtnClick();
}

// FCS falls through to the generic title.
QString TFrmIdoJc::reportTitle(KtgMode m) const
{
    switch (m) {
    case KtgMode::TET:
        return QStringLiteral("Éves költségek bizonylatonként");
    case KtgMode::JC:
        return QStringLiteral("Éves költségek jogcímenként");
    case KtgMode::KTG:
        return QStringLiteral("Éves költségek költségnemenként");
    case KtgMode::KCS:
        return QStringLiteral("Éves költségek költségnem csoportonként");
    case KtgMode::FCS:
        break;
    }
    return QStringLiteral("Éves költségek");
}

QString TFrmIdoJc::excelName(KtgMode m) const
{
    switch (m) {
    case KtgMode::TET:
        return QStringLiteral(
            "Éves költségek bizonylatonként  -  Az összegzéseket az Excellel kell elvégezni");
    case KtgMode::JC:
        return QStringLiteral(
            "Éves költségek jogcímenként  -  Az összegzéseket az Excellel kell elvégezni");
    case KtgMode::KTG:
        return QStringLiteral(
            "Éves költségek költségnemenként  -  Az összegzéseket az Excellel kell elvégezni");
    case KtgMode::KCS:
        return QStringLiteral("Éves költségek költségnem csoportonként -  Az összegzéseket az "
                              "Excellel kell elvégezni");
    case KtgMode::FCS:
        break;
    }
    return QStringLiteral("Éves költségek -  Az összegzéseket az Excellel kell elvégezni");
}

// Adjusts the grouping to the mode. TET with one title drops all three grouping levels and the
// balance band. KTG, KCS and FCS switch off the levels below the listed one and name that level as
// the detail field. FCS enables the main-group band and QRBand5 whatever withBalances is.
void TFrmIdoJc::setUpBands(KtgnforgReport& r, KtgMode m, bool withBalances)
{
    r.setYearHeadings(year(), true);
    const bool oneTitle = m == KtgMode::TET && Jcid->currentIndex() >= 0;
    switch (m) {
    case KtgMode::TET: {
        // The static_cast holds because OKbtnClick creates a TRptKtgnforgtet exactly for TET mode.
        auto& t = static_cast<TRptKtgnforgtet&>(r);
        for (ReportGroup* g : {t.focsop, t.csop, t.ktgn})
            g->setEnabled(!oneTitle);
        t.QRBand5->setEnabled(!oneTitle && withBalances);
        t.JogcimLabel->setText(QStringLiteral("Jogcím: ")
                               + (oneTitle ? Jcid->currentText() : QStringLiteral("MIND")));
        break;
    }
    case KtgMode::JC:
        break;
    case KtgMode::KTG:
        r.ktgn->setEnabled(false);
        r.setDetailField(QStringLiteral("KTGN"));
        break;
    case KtgMode::KCS:
        r.csop->setEnabled(false);
        r.ktgn->setEnabled(false);
        r.setDetailField(QStringLiteral("CSOP"));
        break;
    case KtgMode::FCS:
        r.csop->setEnabled(false);
        r.ktgn->setEnabled(false);
        r.focsop->setEnabled(true);
        r.QRBand5->setEnabled(true);
        r.setDetailField(QStringLiteral("FOCSOP"));
        break;
    }
}

void TFrmIdoJc::OKbtnClick()
{
    const QList<int> k = kinds();
    if (k.isEmpty()) {
        Dialogs::error(this, QStringLiteral("Kötelező legalább egy költségtípust kiválasztani!"));
        return;
    }
    // A false checkMore keeps the dialog open without printing.
    if (!checkMore())
        return;
    const KtgMode mode = ktgModeOf(ListaMod);
    const QDate from = Datefrom->date();
    const QDate to = Dateto->date();
    const bool withBalances = bpny->isChecked();
    // The guard spans the whole job: beforeDialog is called ahead of the Excel export and the
    // error box, and printSequence receives it too.
    ListJobGuard guard(this);
    try {
        KtgBalance cash;
        KtgBalance bank;
        // Without balances both stay default-constructed, and their values are still copied into
        // the report.
        if (withBalances) {
            cash = KtgBalance::load(QStringLiteral("PENZTARSUM"), AktThazId, from, to);
            bank = KtgBalance::load(QStringLiteral("BANKSUM"), AktThazId, from, to);
        }
        std::unique_ptr<KtgnforgReport> rpt;
        if (mode == KtgMode::TET)
            rpt = std::make_unique<TRptKtgnforgtet>();
        else
            rpt = std::make_unique<TRptKtgnforg>();
        KtgListQuery q;
        q.mode = mode;
        q.year = year();
        q.thazId = AktThazId;
        q.from = from;
        q.to = to;
        q.kinds = k;
        // Only TET mode filters by title; in the other modes a chosen title is ignored.
        if (mode == KtgMode::TET && Jcid->currentIndex() >= 0)
            q.jogcimId = Jcid->currentData();
        q.ktghId = costCentre();
        rpt->openData(q);

        // A yes answer exports and returns without printing. Columns are hidden step by step with
        // the mode: KTG hides JOGCIM, KCS also KTGN, and FCS also CSOP.
        if (ReportFrame::askExcel(this)) {
            guard.beforeDialog();
            Dataset& ds = *rpt->Ds;
            if (mode == KtgMode::KTG || mode == KtgMode::KCS || mode == KtgMode::FCS)
                ds.setVisible(QStringLiteral("JOGCIM"), false);
            if (mode == KtgMode::KCS || mode == KtgMode::FCS)
                ds.setVisible(QStringLiteral("KTGN"), false);
            if (mode == KtgMode::FCS)
                ds.setVisible(QStringLiteral("CSOP"), false);
            ReportFrame::excelExport(this, ds, excelName(mode), true,
                                     QStringLiteral("Időszak: ") + dateText(from)
                                         + QStringLiteral("-") + dateText(to));
            return;
        }
        // The condominium header is read by ID; a missing row leaves the report's header values
        // unset.
        const RowSet h = Session::conn().select(
            QStringLiteral("select NEV, VAROS, UTCA, HAZ from THAZ where ID = ?"), {AktThazId});
        if (!h.isEmpty())
            rpt->setCondominium(h.value(0, QStringLiteral("NEV")).toString(),
                                h.value(0, QStringLiteral("VAROS")).toString(),
                                h.value(0, QStringLiteral("UTCA")).toString(),
                                h.value(0, QStringLiteral("HAZ")).toString());
        rpt->PztNyitoFt = cash.nyito;
        rpt->PztZaroFt = cash.zaro;
        rpt->BankNyitoFt = bank.nyito;
        rpt->BankZaroFt = bank.zaro;
        rpt->setTitle(reportTitle(mode));
        rpt->setPeriod(from, to);
        rpt->showBalances(withBalances);
        setUpBands(*rpt, mode, withBalances);
        ReportFrame::printSequence(*rpt, this, &guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        showDbError(this, e);
    }
}

void registerCostListCommands()
{
    // Each row gives the command of the plain dialog, the command of the cost-centre variant and
    // the mode both receive. The lambda captures mod by value, so each registered window sets its
    // own mode.
    static const char* const kItems[][3] = {
        {"Bevtelekkiadsokjogcmenkntttelesen1", "Bevtelekkiadsokttelesen1", "TET"},
        {"Bevtelekkiadsokjogcmenknt1", "Bevtelekkiadsokjogcmenknt2", "JC"},
        {"Bevtelekkiadsokkltsgnemenknt1", "Bevtelekkiadsokkltsgnemenknt2", "KTG"},
        {"Bevtelekkiadsokkltsgnemcsoportonknt1", "Bevtelekkiadsokkltsgnemcsoportonknt2", "KCS"},
        {"Bevtelekkiadsok1", "Bevtelekkiadsok2", "FCS"}};
    for (const auto& row : kItems) {
        const QString mod = QString::fromLatin1(row[2]);
        CommandTable::registerWindow<TFrmIdoJc>(QString::fromLatin1(row[0]),
                                                [mod](TFrmIdoJc& w) { w.ListaMod = mod; });
        CommandTable::registerWindow<TFrmIdoJcktgh>(
            QString::fromLatin1(row[1]), [mod](TFrmIdoJcktgh& w) { w.ListaMod = mod; });
    }
}
