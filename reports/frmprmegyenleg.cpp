/*
 * Builds the balance-statement dialogs: a shared base plus one subclass for a single owner and one
 * for every owner. EgyenlegDialog lays out the period, own bank account, payment days, ink saving
 * and message, and loads the condominium's own accounts. When Lista is pressed it asks the
 * subclass whether it is ready, then either prints the report from makeReport or exports the
 * EGYENLEG rows from excelSql and excelParams to a spreadsheet. The single-owner dialog adds an
 * owner combo switchable to inactive owners; the all-owner dialog adds a print order.
 * registerEgyenlegCommands makes both reachable as menu commands.
 */
#include "reports/frmprmegyenleg.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "reports/reportframe.h"
#include "reports/rptegyenleg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The lines of the spreadsheet, in its column order.
const char* const kExcelColumns[][2] = {
    {"LAKONEV", "Név"},           {"ALBETETSZAM", "Albetétszám"},
    {"LEVIRSZ", "Irányítószám"},  {"LEVVAROS", "Város"},
    {"LEVCIM", "Cím"},            {"JOGCIMNEV", "Jogcím"},
    {"TARGYHO", "Tárgyhó"},       {"TARTOZIK", "Kötelezettség"},
    {"KOVETEL", "Befizetés"},     {"BIZSZAM", "Bizonylat száma"},
    {"BIZDATUM", "Bizonylat dátuma"}};

// The query ends in "where Thazid = ? " with a trailing space, so subclasses append "and ..."
// directly, and the first parameter is always the condominium ID.
QString excelSelect()
{
    QStringList cols;
    for (const auto& c : kExcelColumns)
        cols << QString::fromLatin1(c[0]);
    return QStringLiteral("select ") + cols.join(QStringLiteral(", "))
           + QStringLiteral(" from EGYENLEG where Thazid = ? ");
}

QDateEdit* dateEdit(QWidget* parent, const QDate& d)
{
    return new DateEdit(d, parent);
}

} // namespace

// --- shared ---

EgyenlegDialog::EgyenlegDialog(QWidget* parent) : QDialog(parent), m_top(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Egyenlegközlő"));
    setModal(true);
    ADODSSajatBankok = new Dataset(this);
    // The period defaults from 1 January of AktEv up to the working date.
    Edit1 = dateEdit(this, QDate(AktEv, 1, 1));
    dt1 = dateEdit(this, WorkDate::today());
    DBLCBSzamlaszam = new QComboBox(this);
    // Payment days default to 8 with at most two characters; the text reaches the report
    // unchecked.
    nap = new QLineEdit(QStringLiteral("8"), this);
    nap->setMaxLength(2);
    nap->setMaximumWidth(40);
    ChBFestek = new QCheckBox(QStringLiteral("Festéktakarékos nyomtatás"), this);
    Memo1 = new QPlainTextEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("Lista"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    BitBtn2->setAutoDefault(false);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    period->addWidget(Edit1);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(dt1);
    period->addStretch(1);
    auto* days = new QHBoxLayout;
    days->addWidget(new QLabel(QStringLiteral("Tartozását"), this));
    days->addWidget(nap);
    days->addWidget(new QLabel(QStringLiteral("napon belül..."), this));
    days->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_top);
    lay->addLayout(period);
    lay->addWidget(new QLabel(QStringLiteral("Megjelenítendő számlaszám"), this));
    lay->addWidget(DBLCBSzamlaszam);
    lay->addLayout(days);
    lay->addWidget(ChBFestek);
    lay->addWidget(new QLabel(QStringLiteral("Üzenet"), this));
    lay->addWidget(Memo1);
    lay->addLayout(buttons);
    resize(520, 420);

    connect(BitBtn1, &QPushButton::clicked, this, &EgyenlegDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &EgyenlegDialog::BitBtn2Click);

    // The condominium's own bank accounts are loaded once per dialog; fillAccounts then copies
    // them into the combo.
    tryDb(this, [&] {
        ADODSSajatBankok->setSql(accountsSql(), {AktThazId});
        ADODSSajatBankok->open();
    });
    fillAccounts();
}

QString EgyenlegDialog::accountsSql()
{
    // Only accounts with a bank, labelled by their SEGED kind, ordered by kind and then newest ID
    // first, which fillAccounts relies on to propose the first row.
    return QStringLiteral(
        " SELECT SB.Id, SB.bankid,SB.tipus,SB.bankszam,  (Seged.nev||' - '||SB.nev||': ') "
        "as szamlatipus, SB.THAZID,SB.KonyvKapcs,SB.Ktgh "
        "FROM SAJAT_BANKOK SB LEFT JOIN SEGED ON SEGED.kod = SB.TIPUS  "
        "WHERE SB.bankid IS NOT null AND SB.THAZID = ? AND Seged.TABLA = 'SAJAT_BANKOK' "
        " ORDER BY SB.Tipus, SB.Id DESC");
}

void EgyenlegDialog::fillAccounts()
{
    ReportFrame::fillOwnAccounts(DBLCBSzamlaszam, *ADODSSajatBankok);
    // The first account (lowest kind, newest) is proposed; none without an account.
    DBLCBSzamlaszam->setCurrentIndex(DBLCBSzamlaszam->count() > 0 ? 0 : -1);
}

QString EgyenlegDialog::tolText() const
{
    return Edit1->date().toString(QStringLiteral("yyyy.MM.dd"));
}

QString EgyenlegDialog::igText() const
{
    return dt1->date().toString(QStringLiteral("yyyy.MM.dd"));
}

void EgyenlegDialog::BitBtn1Click()
{
    // Wait cursor and disabled buttons last for the whole run; Restore's destructor undoes them on
    // every way out of this method, the early return included.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    const struct Restore {
        EgyenlegDialog* w;
        ~Restore()
        {
            QGuiApplication::restoreOverrideCursor();
            w->BitBtn1->setEnabled(true);
            w->BitBtn2->setEnabled(true);
        }
    } restore{this};
    // With nothing valid chosen (for example no owner selected) the method returns without output
    // or message.
    if (!ready())
        return;
    tryDb(this, [&] {
        if (!ReportFrame::askExcel(this)) {
            std::unique_ptr<EgyenlegReport> rep = makeReport();
            rep->setInkSaving(ChBFestek->isChecked());
            // Both ends use yyyy.MM.dd, joined as "from. - to.".
            rep->IdoszakText = tolText() + QStringLiteral(". - ") + igText() + QLatin1Char('.');
            rep->TolText = tolText();
            rep->IgText = igText();
            rep->NaponBelul = nap->text();
            // The account line of the report is filled only when an account is chosen.
            if (DBLCBSzamlaszam->currentIndex() >= 0)
                rep->QRLabel36->setText(DBLCBSzamlaszam->currentText());
            rep->setMessage(Memo1->toPlainText().split(QLatin1Char('\n')));
            // The cursor is released while the print sequence runs and set again afterwards, so
            // the override cursor stack stays balanced for Restore.
            QGuiApplication::restoreOverrideCursor();
            ReportFrame::printSequence(*rep, this);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            // The export columns come from excelSql and get their headings from kExcelColumns.
            Dataset qryExcelData;
            qryExcelData.setSql(excelSql(), excelParams());
            qryExcelData.open();
            for (const auto& c : kExcelColumns)
                qryExcelData.setDisplayLabel(QString::fromLatin1(c[0]), QString::fromUtf8(c[1]));
            ReportFrame::excelExport(this, qryExcelData, listName(), true,
                                     tolText() + QLatin1Char('-') + igText());
        }
    });
}

void EgyenlegDialog::BitBtn2Click()
{
    reject();
}

// --- one owner ---

TfrmPrmEgyenleg::TfrmPrmEgyenleg(QWidget* parent) : EgyenlegDialog(parent)
{
    tblAlbetet = new Dataset(this);
    alb = new QComboBox(top());
    alb->setMinimumWidth(380);
    CheckBox1 = new QCheckBox(QStringLiteral("Csak a nem aktiv lakók"), top());
    auto* l = new QGridLayout(top());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Albetét"), top()), 0, 0);
    l->addWidget(alb, 0, 1);
    l->addWidget(CheckBox1, 1, 1);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmPrmEgyenleg::CheckBox1Click);
    // The combo is filled once at construction with the active owners, as the box starts unticked.
    CheckBox1Click();
}

QString TfrmPrmEgyenleg::ownersSql(bool inactive)
{
    // Only owners with megjelenitendo or dijfizeto set are listed, ordered by the fifth column,
    // the combined name, address and subunit text.
    return QStringLiteral(
               "select ALB_LAKO_KAPCS.id, ALB_LAKO_KAPCS.THAZID, ALB_LAKO_KAPCS.Alb_id Albid, "
               "ALB_LAKO_KAPCS.LAKO_ID Lakoid,ALB_LAKO_KAPCS.nev||' '||ALB_LAKO_KAPCS.IRSZ||' '||"
               "ALB_LAKO_KAPCS.VAROS||' '||ALB_LAKO_KAPCS.cim||' ('||albetetek.albszam||')' "
               "as albmind from ALB_LAKO_KAPCS INNER join albetetek "
               "on ALB_LAKO_KAPCS.alb_id=albetetek.id where ALB_LAKO_KAPCS.THAZID = ?")
           + (inactive ? QStringLiteral(" and ALB_LAKO_KAPCS.aktiv = 0")
                       : QStringLiteral(" and ALB_LAKO_KAPCS.aktiv = 1"))
           + QStringLiteral(" and (megjelenitendo = 1 or dijfizeto=1) order by 5");
}

void TfrmPrmEgyenleg::CheckBox1Click()
{
    // Clearing before the query leaves the combo empty if the query fails.
    alb->clear();
    if (!tryDb(this, [&] {
            tblAlbetet->close();
            tblAlbetet->setSql(ownersSql(CheckBox1->isChecked()), {AktThazId});
            tblAlbetet->open();
        }))
        return;
    for (int r = 0; r < tblAlbetet->rowCount(); ++r)
        alb->addItem(tblAlbetet->value(r, QStringLiteral("ALBMIND")).toString(),
                     tblAlbetet->value(r, QStringLiteral("ID")));
    // No owner is preselected, so ready() stays false until one is picked.
    alb->setCurrentIndex(-1);
    tblAlbetet->first();
}

int TfrmPrmEgyenleg::chosenRow() const
{
    // No selection or a non-positive ID gives -1; otherwise the row is looked up by ID in the
    // dataset.
    if (alb->currentIndex() < 0 || alb->currentData().toInt() <= 0)
        return -1;
    return tblAlbetet->findRow(QStringLiteral("ID"), alb->currentData());
}

bool TfrmPrmEgyenleg::ready() const
{
    return chosenRow() >= 0;
}

std::unique_ptr<EgyenlegReport> TfrmPrmEgyenleg::makeReport() const
{
    auto rep = std::make_unique<Trepegyenlegkozolo>();
    const int row = chosenRow();
    // chosenRow is valid here because BitBtn1Click checks ready() before building the report.
    rep->AlbId = tblAlbetet->value(row, QStringLiteral("ALBID")).toInt();
    rep->LakoId = tblAlbetet->value(row, QStringLiteral("LAKOID")).toInt();
    return rep;
}

QString TfrmPrmEgyenleg::excelSql() const
{
    // The five placeholders are condominium, subunit, owner, period start and end, in excelParams
    // order.
    return excelSelect()
           + QStringLiteral("and ALBID = ? and LAKOID = ? and bizdatum Between ? and ? "
                            "order by Bizdatum,targyho");
}

QVariantList TfrmPrmEgyenleg::excelParams() const
{
    const int row = chosenRow();
    return {AktThazId, tblAlbetet->value(row, QStringLiteral("ALBID")),
            tblAlbetet->value(row, QStringLiteral("LAKOID")), Edit1->date(), dt1->date()};
}

void TfrmPrmEgyenleg::done(int r)
{
    // The owner dataset is closed whichever way the dialog ends.
    tblAlbetet->close();
    QDialog::done(r);
}

// --- every owner ---

TfrmEgyenlegMind::TfrmEgyenlegMind(QWidget* parent) : EgyenlegDialog(parent)
{
    rg = new QGroupBox(QStringLiteral(" Rendezettség "), top());
    rgNev = new QRadioButton(QStringLiteral("Név szerint"), rg);
    rgCim = new QRadioButton(QStringLiteral("Cím szerint"), rg);
    rgAlbszam = new QRadioButton(QStringLiteral("Albetétszám szerint"), rg);
    // Ordering by name is the default, index 0 of rgItemIndex.
    rgNev->setChecked(true);
    auto* rl = new QHBoxLayout(rg);
    for (QRadioButton* b : {rgNev, rgCim, rgAlbszam})
        rl->addWidget(b);
    auto* l = new QVBoxLayout(top());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rg);
}

int TfrmEgyenlegMind::rgItemIndex() const
{
    // Gives 0 for name, 1 for address and 2 for subunit number; with nothing checked it falls back
    // to 0.
    return rgCim->isChecked() ? 1 : rgAlbszam->isChecked() ? 2 : 0;
}

std::unique_ptr<EgyenlegReport> TfrmEgyenlegMind::makeReport() const
{
    auto rep = std::make_unique<TrepEgyenlegmind>();
    rep->Rendezes = rgItemIndex();
    return rep;
}

QString TfrmEgyenlegMind::excelSql() const
{
    // By name whatever the order chosen for printing.
    return excelSelect()
           + QStringLiteral("and bizdatum Between ? and ? order by lakonev,albid,Bizdatum,targyho");
}

QVariantList TfrmEgyenlegMind::excelParams() const
{
    // Three placeholders: condominium, period start and period end.
    return {AktThazId, Edit1->date(), dt1->date()};
}

void registerEgyenlegCommands()
{
    // Each dialog class is registered under its own command name.
    CommandTable::registerWindow<TfrmPrmEgyenleg>(QStringLiteral("Egyenlegkzl1"));
    CommandTable::registerWindow<TfrmEgyenlegMind>(QStringLiteral("Egyenlegkzlmind1"));
}
