/*
 * Lets the user choose a general-ledger account next to the period. Accounts are loaded once, on
 * the first show, and sorted by full name. Each change of selection copies the account's PARENTID
 * and FA into public fields. The dialog ends with 1 for OK and 2 for Mégsem or any other
 * rejection.
 */
#include "reports/frmidoszr.h"

#include "core/dataset.h"
#include "core/trydb.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

TFrmIdoszr::TFrmIdoszr(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Fkv. számlaszám és Időszak megadása"), Check::None,
                   true),
      Fkvid(new QComboBox(this)), m_accounts(new Dataset(this))
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Főkönyvi számla:"), Fkvid);
    extras()->addLayout(form);
    Fkvid->setMinimumWidth(300);
    // Every index change, including the clearing done by cancel, refreshes ParentId and Fa.
    connect(Fkvid, &QComboBox::currentIndexChanged, this, &TFrmIdoszr::FkvidChange);
}

QVariant TFrmIdoszr::FkvidKey() const
{
    return Fkvid->currentIndex() < 0 ? QVariant() : Fkvid->currentData();
}

void TFrmIdoszr::showEvent(QShowEvent* e)
{
    PeriodDialog::showEvent(e);
    // The list is loaded only on the first show; later shows keep both the list and the choice.
    if (m_opened)
        return;
    m_opened = true;
    // The ledger accounts, in the order of their full names.
    if (!tryDb(this, [&] {
            m_accounts->setSql(QStringLiteral("select ID, FRNEV, PARENTID, FA from SZREND_VIEW"));
            m_accounts->open();
            m_accounts->setSort(QStringLiteral("FRNEV"));
        }))
        return;
    // Signals are blocked while filling, so FkvidChange does not run for the fill, and ParentId
    // and Fa stay Null until the user picks.
    const QSignalBlocker block(Fkvid);
    for (int r = 0; r < m_accounts->rowCount(); ++r)
        Fkvid->addItem(m_accounts->value(r, QStringLiteral("FRNEV")).toString(),
                       m_accounts->value(r, QStringLiteral("ID")));
    Fkvid->setCurrentIndex(-1);
}

void TFrmIdoszr::FkvidChange()
{
    const int r = Fkvid->currentIndex();
    if (r < 0) {
        ParentId = QVariant();
        Fa = QVariant();
        return;
    }
    // The combo index doubles as the dataset row because the combo was filled from the sorted rows
    // in order.
    ParentId = m_accounts->value(r, QStringLiteral("PARENTID"));
    Fa = m_accounts->value(r, QStringLiteral("FA"));
}

void TFrmIdoszr::OKbtnClick()
{
    done(1);
}

void TFrmIdoszr::CancelbtnClick()
{
    // Through FkvidChange this also resets ParentId and Fa to Null.
    Fkvid->setCurrentIndex(-1);
    done(2);
}

void TFrmIdoszr::done(int r)
{
    m_accounts->setSort(QString());
    // A plain reject (Esc or the close box gives QDialog::Rejected, 0) is reported as 2, so
    // callers only ever see 1 or 2.
    PeriodDialog::done(r == QDialog::Rejected ? 2 : r);
}
