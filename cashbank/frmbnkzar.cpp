/*
 * Shows the closing summary of the bank statement that the given list stands on, and closes or
 * reopens it. FormCreate copies the head's values into labels and asks BnkStatement for the items'
 * totals and their differences from the head. OK is enabled only when BnkStatement::canConfirm
 * allows it for the current closed state. OKbtnClick hands the change to BnkDialogs::closeOrReopen
 * and then ends the dialog.
 */
#include "cashbank/frmbnkzar.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkstatement.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QString amount(double v)
{
    return NumberFormat::format(NumberFormat::Kind::Amount, v);
}

QString account(const QString& digits)
{
    // Splits the account number into three dash-joined groups of eight. A 24-character string
    // fills all three groups; a 16-character string ends in a bare dash, because mid past the end
    // gives an empty string.
    return digits.mid(0, 8) + QLatin1Char('-') + digits.mid(8, 8) + QLatin1Char('-')
        + digits.mid(16, 8);
}

} // namespace

TFrmBnkZar::TFrmBnkZar(Dataset* bnkSum, QWidget* parent) : QDialog(parent), m_bnkSum(bnkSum)
{
    setWindowTitle(QStringLiteral("Banki nap Lezárása"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto label = [this, form](const char* caption) {
        auto* l = new QLabel(this);
        form->addRow(QString::fromUtf8(caption), l);
        return l;
    };
    Bankok = label("Pénzintézet:");
    Pforg = label("Pénzforgalmi szám:");
    Datum = label("Dátum:");
    Nyito = label("Nyitó pénzkészlet:");
    Zaro = label("Záró pénzkészlet:");
    form->addRow(new QLabel(QStringLiteral("Banki nap összesített adatai:"), this));
    Tartozik = label("Jóváírás:");
    Kovetel = label("Terhelés:");
    form->addRow(new QLabel(QStringLiteral("Tételek összesített forgalma:"), this));
    Ttft = label("Jóváírás:");
    Tkft = label("Terhelés:");
    form->addRow(new QLabel(QStringLiteral("Eltérés:"), this));
    EltT = label("Jóváírás:");
    EltK = label("Terhelés:");
    top->addLayout(form);
    Dolgozom = new QLabel(QStringLiteral("Dolgozom! Kérem várjon."), this);
    Dolgozom->setVisible(false);
    top->addWidget(Dolgozom);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);
    OKbtn->setText(QStringLiteral("Banki nap Lezárása"));
    connect(OKbtn, &QPushButton::clicked, this, &TFrmBnkZar::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TFrmBnkZar::~TFrmBnkZar() = default;

void TFrmBnkZar::FormCreate()
{
    const int id = m_bnkSum->value(QStringLiteral("ID")).toInt();
    // Only a ZART value of 1 counts as closed.
    const bool zart = m_bnkSum->value(QStringLiteral("ZART")).toInt() == 1;
    const double t = m_bnkSum->value(QStringLiteral("TARTOZIK")).toDouble();
    const double k = m_bnkSum->value(QStringLiteral("KOVETEL")).toDouble();
    Bankok->setText(m_bnkSum->value(QStringLiteral("BANKNEV")).toString().trimmed());
    Pforg->setText(account(m_bnkSum->value(QStringLiteral("PFORG")).toString()));
    Datum->setText(m_bnkSum->value(QStringLiteral("BANKNAP")).toDate().toString(
        QStringLiteral("yyyy.MM.dd")));
    Nyito->setText(amount(m_bnkSum->value(QStringLiteral("NYITO")).toDouble()));
    Zaro->setText(amount(m_bnkSum->value(QStringLiteral("ZARO")).toDouble()));
    Tartozik->setText(amount(t));
    Kovetel->setText(amount(k));
    // The item totals come from the database. On a database error the difference labels stay empty
    // and OK is disabled, so no closing can start on unknown totals.
    try {
        const BnkStatement::Closing c = BnkStatement::closing(id, t, k);
        Ttft->setText(amount(c.ttft));
        Tkft->setText(amount(c.tkft));
        EltT->setText(amount(c.diffT()));
        EltK->setText(amount(c.diffK()));
        OKbtn->setEnabled(BnkStatement::canConfirm(zart, c));
    } catch (const DbError& e) {
        OKbtn->setEnabled(false);
        showDbError(this, e);
    }
}

void TFrmBnkZar::OKbtnClick()
{
    Dolgozom->setVisible(true);
    // Lets the working label paint before the close or reopen, which runs on the UI thread.
    QApplication::processEvents();
    BnkDialogs::closeOrReopen(this, m_bnkSum, BnkStatement::closeOrReopen);
    Dolgozom->setVisible(false);
    // The dialog is accepted after closeOrReopen returns, since that call gives no result back
    // here.
    accept();
}
