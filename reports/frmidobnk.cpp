/*
 * Builds the dialog for a period and a bank account or cash desk, plus its two variants. A
 * protected constructor fixes the caption, the column shown in the chooser, the default dates and
 * whether the list is sorted. Each show resets the dates and, while the chooser is visible,
 * refills the combo from bnk, keeping the current or preset ID selected. ResultCode starts at 2
 * and becomes 1 only through OK, so any other way of closing reads as cancel.
 */
#include "reports/frmidobnk.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/trydb.h"
#include "core/workdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TFrmIdobnk::TFrmIdobnk(QWidget* parent)
    : TFrmIdobnk(parent, QStringLiteral("Pénztár és Időszak megadása"), QStringLiteral("PFORG"),
                 Defaults::ManagementStart, ListOrder::Sorted)
{
}

TFrmIdobnk::TFrmIdobnk(QWidget* parent, const QString& caption, const QString& listField,
                       Defaults defaults, ListOrder order)
    : PeriodDialog(parent, caption, Check::None, true),
      BnkCap(new QLabel(QStringLiteral("Pénztár*:"), this)), bankid(new QComboBox(this)),
      Akt_haz(new QCheckBox(QStringLiteral("Aktuális ház"), this)),
      bnk(std::make_unique<Dataset>()), m_listField(listField), m_defaults(defaults),
      m_order(order)
{
    // The shared cash-desk list until the caller gives its own.
    bnk->setSql(QStringLiteral("Select * from Sbv Where Bankid Is null"));
    bankid->setMinimumWidth(300);
    auto* form = new QFormLayout;
    form->addRow(BnkCap, bankid);
    extras()->addLayout(form);
    extras()->addWidget(Akt_haz);
    Akt_haz->hide();
    setTabOrder(bankid, Datefrom);
    ResultCode = 2;
}

TFrmIdobnk::~TFrmIdobnk() = default;

QVariant TFrmIdobnk::bankKey() const
{
    // Null when nothing is chosen, so callers can test isNull instead of the index.
    return bankid->currentIndex() < 0 ? QVariant() : bankid->currentData();
}

void TFrmIdobnk::setBankKey(const QVariant& id)
{
    // The ID is kept even when the combo does not hold it yet, so a key set before the first show
    // is selected by fillList then. A null ID clears the choice, and an unknown ID leaves the
    // current item.
    m_preset = id;
    const int i = id.isNull() ? -1 : bankid->findData(id);
    if (i >= 0 || id.isNull())
        bankid->setCurrentIndex(i);
}

void TFrmIdobnk::hideChooser()
{
    BnkCap->hide();
    bankid->hide();
}

void TFrmIdobnk::fillList()
{
    // The current choice wins over the preset, so showing the dialog again keeps what was picked.
    const QVariant keep = bankid->currentIndex() >= 0 ? bankid->currentData() : m_preset;
    bankid->clear();
    tryDb(this, [&] {
        // bnk is opened only once; later shows reuse its rows.
        if (!bnk->isOpen())
            bnk->open();
        if (m_order == ListOrder::Sorted)
            bnk->setSort(m_listField);
        for (int r = 0; r < bnk->rowCount(); ++r)
            bankid->addItem(bnk->value(r, m_listField).toString(), bnk->value(r, QStringLiteral("ID")));
    });
    // findData gives -1 when the kept ID is no longer listed, which leaves nothing selected.
    bankid->setCurrentIndex(keep.isNull() ? -1 : bankid->findData(keep));
}

void TFrmIdobnk::FormActivate()
{
    const QDate today = WorkDate::today();
    // A positive AktEv takes the place of the calendar year.
    const int year = AktEv > 0 ? AktEv : today.year();
    if (m_defaults == Defaults::ManagementStart) {
        Datefrom->setDate(PeriodRules::defaultFrom(year, managementStart()));
        Dateto->setDate(PeriodRules::defaultTo(year, today));
    } else {
        Datefrom->setDate(QDate(year, 1, 1));
        Dateto->setDate(today);
    }
    // A hidden chooser skips the database read entirely.
    if (!bankid->isHidden())
        fillList();
}

void TFrmIdobnk::showEvent(QShowEvent* e)
{
    PeriodDialog::showEvent(e);
    // Runs on every show, so the dates are reset each time the dialog appears.
    FormActivate();
}

void TFrmIdobnk::OKbtnClick()
{
    ResultCode = 1;
    accept();
}

void TFrmIdobnk::CancelbtnClick()
{
    ResultCode = 2;
    done(QDialog::Rejected);
}

// Leaving the chooser empty puts the focus back on it, without a message.
void TFrmIdobnk::bankidExit()
{
    if (bankid->isHidden() || bankid->currentIndex() >= 0)
        return;
    bankid->setFocus();
}

bool TFrmIdobnk::eventFilter(QObject* o, QEvent* e)
{
    // Only focus moving to another widget of this dialog triggers the check; moving to Cancel or
    // out of the window lets an empty chooser go.
    if (e->type() == QEvent::FocusOut && o == bankid && isVisible()) {
        QWidget* next = QApplication::focusWidget();
        if (next && next->window() == this && next != Cancelbtn)
            bankidExit();
    }
    return PeriodDialog::eventFilter(o, e);
}

TfrmBnkWOKtgh::TfrmBnkWOKtgh(QWidget* parent)
    : TFrmIdobnk(parent, QStringLiteral("Bank ktgh nélkül"), QStringLiteral("NEV"),
                 Defaults::YearStart, ListOrder::Sorted)
{
    BnkCap->setText(QStringLiteral("Bankszámla"));
    Label1->setText(QStringLiteral("Időszak:"));
    Label2->setText(QString());
}

TfrmPztWOKtgh::TfrmPztWOKtgh(QWidget* parent)
    : TFrmIdobnk(parent, QStringLiteral("Pénztár ktgh nélkül"), QStringLiteral("NEV"),
                 Defaults::YearStart, ListOrder::AsOpened)
{
    BnkCap->setText(QStringLiteral("Pénztár"));
    Label1->setText(QStringLiteral("Időszak:"));
    Label2->setText(QString());
}
