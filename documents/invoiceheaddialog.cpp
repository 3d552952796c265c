/*
 * Holds what the invoice head dialogs share. The constructor sets the title and an empty form
 * inside p, and the row helpers add labelled fields in the order they are called. finish places
 * the form with Elfogad and Mégsem below it and creates the exit checks. refuse relies on those
 * checks, so it works only after finish.
 */
#include "documents/invoiceheaddialog.h"

#include "cashbank/bnkdialogs.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/exitchecks.h"
#include "core/dialogs.h"
#include "masterdata/lookuppickers.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

InvoiceHeadDialog::InvoiceHeadDialog(QWidget* parent, const char* title) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(title));
    m_top = new QVBoxLayout(this);
    p = new QWidget(this);
    m_form = new QFormLayout(p);
}

void InvoiceHeadDialog::addRow(const char* label, QWidget* field)
{
    m_form->addRow(QString::fromUtf8(label), field);
}

DateEdit* InvoiceHeadDialog::dateRow(const char* label, bool enabled)
{
    auto* d = new DateEdit(p);
    d->setEnabled(enabled);
    addRow(label, d);
    return d;
}

QLineEdit* InvoiceHeadDialog::shownRow(const char* label)
{
    auto* e = new QLineEdit(p);
    // Disabled, so it is neither typed into nor reached by Tab.
    e->setEnabled(false);
    addRow(label, e);
    return e;
}

void InvoiceHeadDialog::partnerRow()
{
    PartnerId = new DbLookupCombo(p);
    BtnKtgNem = new QToolButton(p);
    BtnKtgNem->setText(QStringLiteral("..."));
    // Enter from the partner goes on to the next field, not onto the picker.
    BtnKtgNem->setFocusPolicy(Qt::NoFocus);
    addRow("Partner:", LookupPickers::fieldRow(p, {PartnerId, BtnKtgNem}));
}

void InvoiceHeadDialog::remarkRow()
{
    Mgj = new QLineEdit(p);
    Mgj->setMaxLength(50);
    addRow("Megjegyzés:", Mgj);
}

void InvoiceHeadDialog::finish()
{
    // Must run after the last row, since the buttons go below the form.
    m_top->addWidget(p);
    BnkDialogs::okCancelRow(this, m_top, OKbtn, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    new DialogKeys(this, Cancelbtn);
}

bool InvoiceHeadDialog::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}
