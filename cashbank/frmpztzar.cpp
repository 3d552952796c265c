/*
 * Shows one cash day read-only and lets OK close it or reopen it. The constructor builds seven
 * read-only fields that take no focus, right-aligns the four amounts and fills them from the
 * current row of m_pztSum. OKbtnClick hands the list and PztDesk::closeOrReopen to
 * BnkDialogs::closeOrReopen and then accepts the dialog.
 */
#include "cashbank/frmpztzar.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/pztdesk.h"
#include "core/dataset.h"
#include "platform/report/numberformat.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Amounts use the Amount kind of the platform's NumberFormat.
QString amount(double v)
{
    return NumberFormat::format(NumberFormat::Kind::Amount, v);
}

} // namespace

TFrmPztZar::TFrmPztZar(Dataset* pztSum, QWidget* parent) : QDialog(parent), m_pztSum(pztSum)
{
    setWindowTitle(QString::fromUtf8("Pénztár Zárás"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto field = [this, form](const char* caption) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    bankid = field("Pénztár*:");
    Bankdatum = field("Pénztárnap dátuma*:");
    banknaplo = field("Pénztári nap száma*:");
    nyito = field("Nyitó pénzkészlet*:");
    tartozik = field("összes bevétel*:");
    kovetel = field("összes kiadás*:");
    Zaro = field("Záró pénzkészlet*:");
    for (QLineEdit* e : {nyito, tartozik, kovetel, Zaro})
        e->setAlignment(Qt::AlignRight);
    top->addLayout(form);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmPztZar::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    // The fields are filled once here, so the dialog shows the row that was current when it was
    // built and does not follow later moves of the list.
    Fill();
}

TFrmPztZar::~TFrmPztZar() = default;

void TFrmPztZar::Fill()
{
    auto v = [this](const char* f) { return m_pztSum->value(QString::fromLatin1(f)); };
    bankid->setText(v("BANKNEV").toString().trimmed());
    Bankdatum->setText(v("BANKNAP").toDate().toString(QStringLiteral("yyyy.MM.dd")));
    banknaplo->setText(v("BANKNAPLO").toString());
    nyito->setText(amount(v("NYITO").toDouble()));
    tartozik->setText(amount(v("TARTOZIK").toDouble()));
    kovetel->setText(amount(v("KOVETEL").toDouble()));
    Zaro->setText(amount(v("ZARO").toDouble()));
}

void TFrmPztZar::OKbtnClick()
{
    BnkDialogs::closeOrReopen(this, m_pztSum, PztDesk::closeOrReopen);
    // The outcome of closeOrReopen is not checked: the dialog is accepted after it in every case.
    accept();
}
