/*
 * Builds and prints a transfer order. The form holds line edits, two whole-number edits and two
 * date edits, and their texts are copied one by one into the labels of a TrptUtalas report. The
 * caller fills the beneficiary through FillInvoice, and the first showEvent fills the payer from
 * the database through FillPayer. ExitChecks runs the transfer-date and font-size checks as the
 * focus leaves those fields. OK flushes the checks before FillReport copies the fields and
 * ReportFrame::printSequence prints them.
 */
#include "documents/frmatutmegb.h"

#include "core/controls/dialogkeys.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/rptutalas.h"
#include "documents/szlaedit.h"
#include "masterdata/lookuppickers.h"
#include "reports/reportframe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// A plain line edit whose max length caps what can be typed to the room of the printed field. For
// example, each account-number group takes 8 characters.
QLineEdit* edit(QWidget* parent, int length)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(length);
    return e;
}

// A number edit with no decimals that starts at 0. It is used for the amount and for the font
// size.
TNumEdit* wholeEdit(QWidget* parent)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(etFloat);
    e->Decimals = 0;
    e->SetValue(0);
    return e;
}

} // namespace

TfrmAtutMegb::TfrmAtutMegb(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Átutalási megbízás"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = edit(this, 27);
    form->addRow(QStringLiteral("Átutaló neve,székhelye"), Edit1);
    Edit2 = edit(this, 8);
    Edit3 = edit(this, 8);
    Edit4 = edit(this, 8);
    // The account number is split over three 8-character edits, which FillPayer fills with
    // Beszla::accountGroup groups 0, 1 and 2.
    form->addRow(QStringLiteral("Átutaló számlaszáma"),
                 LookupPickers::fieldRow(this, {Edit2, Edit3, Edit4}));
    Edit5 = edit(this, 32);
    form->addRow(QStringLiteral("Jogosult neve,székhelye"), Edit5);
    FloatEdit1 = wholeEdit(this);
    form->addRow(QStringLiteral("Összeg"),
                 LookupPickers::fieldRow(this, {FloatEdit1, new QLabel(QStringLiteral("Ft"))}));
    Edit6 = edit(this, 8);
    Edit7 = edit(this, 8);
    Edit8 = edit(this, 8);
    form->addRow(QStringLiteral("Jogosult számlaszáma"),
                 LookupPickers::fieldRow(this, {Edit6, Edit7, Edit8}));
    ertnap = new DateEdit(this);
    // The value date starts empty, and FillReport prints an empty date as empty text.
    ertnap->setValue(QDate());
    form->addRow(QStringLiteral("Értéknap"), ertnap);
    Edit9 = edit(this, 6);
    form->addRow(QStringLiteral("Bizonylatszám"), Edit9);
    Edit10 = edit(this, 2);
    Edit11 = edit(this, 3);
    Edit12 = edit(this, 2);
    // The title starts as "HU", "000" and "HU" in edits of 2, 3 and 2 characters. FillReport joins
    // them with single spaces into "HU 000 HU".
    Edit10->setText(QStringLiteral("HU"));
    Edit11->setText(QStringLiteral("000"));
    Edit12->setText(QStringLiteral("HU"));
    form->addRow(QStringLiteral("Jogcím"), LookupPickers::fieldRow(this, {Edit10, Edit11, Edit12}));
    Edit13 = edit(this, 25);
    form->addRow(QStringLiteral("Közlemény"), Edit13);
    Edit14 = edit(this, 27);
    form->addRow(QString(), Edit14);
    DCDateEdit1 = new DateEdit(this);
    form->addRow(QStringLiteral("Utalás dátuma"), DCDateEdit1);
    FloatEdit2 = wholeEdit(this);
    // The font size starts at 12, the same value FontSize falls back to.
    FloatEdit2->SetValue(12);
    form->addRow(QStringLiteral("Nyomtatási betűméret"), FloatEdit2);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Mégsem"), this);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAtutMegb::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmAtutMegb::BitBtn2Click);
    new DialogKeys(this, BitBtn2);
    m_exits = new ExitChecks(this, BitBtn2);
    // The transfer-date check only copies the date into Datum and always passes. The font-size
    // check below may refuse and keep the focus in its field.
    m_exits->watch(DCDateEdit1, [this] {
        DCDateEdit1Exit();
        return true;
    });
    m_exits->watch(FloatEdit2, [this] { return FloatEdit2Exit(); });
}

TfrmAtutMegb::~TfrmAtutMegb() = default;

void TfrmAtutMegb::FillInvoice(const QString& partner, const QString& account, double brutto,
                               const QString& szamlaszam)
{
    // The name is cut to 32 characters, the same limit as Edit5's max length.
    Edit5->setText(partner.left(32));
    Edit6->setText(Beszla::accountGroup(account, 0));
    Edit7->setText(Beszla::accountGroup(account, 1));
    Edit8->setText(Beszla::accountGroup(account, 2));
    FloatEdit1->SetValue(brutto);
    // The remark is the invoice number followed by a fixed suffix, so "123" becomes "123.sz.szla
    // kiegy.".
    Edit13->setText(szamlaszam + QStringLiteral(".sz.szla kiegy."));
}

void TfrmAtutMegb::FillPayer()
{
    Beszla::Payer p;
    // The payer is read for the current condominium, AktThazId.
    tryDb(this, [&] { p = Beszla::payer(AktThazId); });
    Edit1->setText(p.nev.left(27));
    // BankNev has no edit of its own; it reaches only the report.
    BankNev = p.bankNev;
    Edit2->setText(Beszla::accountGroup(p.bankszam, 0));
    Edit3->setText(Beszla::accountGroup(p.bankszam, 1));
    Edit4->setText(Beszla::accountGroup(p.bankszam, 2));
    // The transfer date starts at the program's work date, not the system clock.
    Datum = WorkDate::today();
    DCDateEdit1->setValue(Datum);
}

void TfrmAtutMegb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing fills: the print dialog and the preview give the focus back
    // without undoing the user's corrections.
    if (!m_filled) {
        m_filled = true;
        FillPayer();
    }
}

void TfrmAtutMegb::DCDateEdit1Exit()
{
    // Datum is what gets printed; a date typed into the edit counts only after this copy.
    Datum = DCDateEdit1->value();
}

bool TfrmAtutMegb::FloatEdit2Exit()
{
    // A size below 8, such as 6, shows the error and puts the focus back, so the field cannot be
    // left with it.
    if (FloatEdit2->Value() < 8) {
        Dialogs::error(this, QStringLiteral("Érvénytelen betűméret!"));
        m_exits->refocus(FloatEdit2);
        return false;
    }
    return true;
}

int TfrmAtutMegb::FontSize() const
{
    bool ok = false;
    // The value is formatted with no decimals and parsed back, so 11.6 becomes "12" and then 12.
    // If parsing fails, 12 is used.
    const int size = QString::number(FloatEdit2->Value(), 'f', 0).toInt(&ok);
    return ok ? size : 12;
}

void TfrmAtutMegb::FillReport(TrptUtalas& r) const
{
    // An invalid Datum prints as empty; any other date prints as year.month.day.
    r.datum->setText(Datum.isValid() ? Datum.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    r.bank->setText(BankNev);
    r.utalo->setText(Edit1->text());
    r.bszu1->setText(Edit2->text());
    r.bszu2->setText(Edit3->text());
    r.bszu3->setText(Edit4->text());
    r.jogos->setText(Edit5->text());
    r.osszeg->setText(FloatEdit1->text());
    r.bszj1->setText(Edit6->text());
    r.bszj2->setText(Edit7->text());
    r.bszj3->setText(Edit8->text());
    r.enap->setText(ertnap->isEmpty() ? QString() : ertnap->text());
    r.bszam->setText(Edit9->text());
    r.jogcim->setText(Edit10->text() + QLatin1Char(' ') + Edit11->text() + QLatin1Char(' ') +
                      Edit12->text());
    r.megj1->setText(Edit13->text());
    r.megj2->setText(Edit14->text());
    r.setLabelSize(FontSize());
}

void TfrmAtutMegb::BitBtn1Click()
{
    // flush runs the pending exit checks, and any refusal stops the print.
    if (!m_exits->flush())
        return;
    // The date is copied again so that the shown date is printed even if its exit check never ran.
    DCDateEdit1Exit();
    // Only a size under 8 reaches FloatEdit2Exit, which then shows the error and refuses.
    if (FloatEdit2->Value() < 8 && !FloatEdit2Exit())
        return;
    TrptUtalas r;
    FillReport(r);
    // The dialog is not accepted after printing, so it stays open for a corrected reprint.
    ReportFrame::printSequence(r, this);
}

void TfrmAtutMegb::BitBtn2Click()
{
    // Pending checks are dropped first so that a refused field cannot block Cancel.
    m_exits->cancel();
    reject();
}
