/*
 * Helpers for list windows and their edit dialogs: they build the button row and number fields,
 * switch a dialog to viewing only, and re-read a Dataset inside tryDb so database errors are shown
 * while the current row is found again by a field value.
 */
#include "core/controls/dialogparts.h"
#include "core/controls/okcancelrow.h"

#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/saveretry.h"
#include "core/trydb.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogParts
{

void okCancelRow(QDialog* dlg, QVBoxLayout* top, QPushButton*& ok, QPushButton*& cancel)
{
    top->addLayout(::okCancelRow(dlg, ok, cancel));
}

TNumEdit* numEdit(QWidget* parent, int decimals, bool readOnly)
{
    auto* e = new TNumEdit(parent);
    // Any positive decimals gives a float edit; zero or less gives an integer one.
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    if (readOnly) {
        e->setReadOnly(true);
        // NoFocus keeps Tab and DialogKeys::move, which needs Tab focus, from stopping on the
        // field.
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

void viewOnly(QWidget* fields, QPushButton* ok, QPushButton* cancel)
{
    fields->setEnabled(false);
    ok->setVisible(false);
    cancel->setText(QStringLiteral("Vissza"));
}

void reRead(QWidget* owner, Dataset* ds, const QString& field, const QVariant& value)
{
    tryDb(owner, [&] {
        if (ds->isOpen())
            ds->refresh();
        else
            ds->open();
    });
    // An invalid value leaves the current row wherever the refresh or open put it.
    if (value.isValid())
        ds->locate(field, value);
}

void standOnFirstFrom(Dataset* ds, const QString& field, int value)
{
    // Rows are tried in their present order; when none qualifies, the current row stays as it was.
    for (int r = 0; r < ds->rowCount(); ++r) {
        if (ds->value(r, field).toInt() >= value) {
            ds->setCurrentRow(r);
            return;
        }
    }
}

void closeOrReopen(QWidget* owner, Dataset* heads,
                   const std::function<void(int id, bool shownClosed)>& run)
{
    // Both values are read before run, because the re-read afterwards may move the current row.
    const int id = heads->value(QStringLiteral("ID")).toInt();
    const bool shownClosed = heads->value(QStringLiteral("ZART")).toInt() == 1;
    tryDb(owner, [&] { retrySave([&] { run(id, shownClosed); }); });
    reRead(owner, heads, QStringLiteral("ID"), id);
}

} // namespace DialogParts
