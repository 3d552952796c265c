/*
 * Keeps the units of measure on the code-table form, where a unit is identified by its text. There
 * is one required field checked by the ME_CHECK probe and a list bound to the shared Me_View.
 * Overrides find the written row by its text, delete by the text, and hand the text back to a
 * picker's caller.
 */
#include "masterdata/frmme.h"

#include "core/controls/codetable.h"
#include "core/dataset.h"
#include "core/dm.h"

#include <QGroupBox>
#include <QLineEdit>

TFrmMe::TFrmMe(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak\\Általános Kódtárak\\Mennyiségi Egységek"));
    setRowKind(QStringLiteral("Mennyiségi Egység"));
    GroupBox2->setTitle({});
    Me = addTextField(QStringLiteral("Mennyiségi egység*:"), 10,
                      QStringLiteral("Adja meg a Mennyiségi Egységet! A mező kitöltése "
                                     "kötelező! (Max 10 karakter)"));
    addFieldCheck(Me, [this] { return MeCheck(); });
    setList(dm->Me_View, QStringLiteral("ID"));
    // ME_INSERT returns no key: the written unit is found by its text.
    setProcedures(QStringLiteral("ME_INSERT"), QStringLiteral("ID"), {},
                  QStringLiteral("ME_DELETE"), QStringLiteral("ME"));
    setRowTable(QStringLiteral("MEEGYS"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("ME"), QStringLiteral("Egység")}});
    FormCreate();
}

QString TFrmMe::MeCheck() const
{
    // There is no separate emptiness test before the probe; ME_CHECK alone decides on the
    // upper-cased text and the probe key.
    return CodeTable::probe(QStringLiteral("ME_CHECK"),
                            {{QStringLiteral("ME"), Me->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

void TFrmMe::Fill(bool blank)
{
    Me->setText(blank ? QString() : list()->value(QStringLiteral("ME")).toString());
}

QVariantMap TFrmMe::writeParams() const
{
    return {{QStringLiteral("ME"), Me->text()}};
}

void TFrmMe::locateAfterWrite(const QVariant& key, bool written)
{
    // After a successful write the list moves to the row with the typed text. A failed write is
    // left to the base class.
    if (written)
        list()->locate(QStringLiteral("ME"), Me->text());
    else
        TCodeTableForm::locateAfterWrite(key, written);
}

void TFrmMe::deleteRow()
{
    // The delete sends the current row's unit text as the ME parameter, which matches the key
    // field named in setProcedures.
    CodeTable::remove(QStringLiteral("ME_DELETE"),
                      {{QStringLiteral("ME"), list()->value(QStringLiteral("ME"))}});
}

QString TFrmMe::repositionValue() const
{
    // Spaces are trimmed from the value used to find a row again; for example, "kg  " becomes
    // "kg".
    return TCodeTableForm::repositionValue().trimmed();
}

void TFrmMe::storePickerResult()
{
    TCodeTableForm::storePickerResult();
    // An empty list gives an empty SelectedMe instead of reading a row that is not there.
    SelectedMe = list()->isEmpty() ? QString() : list()->value(QStringLiteral("ME")).toString();
}

void TFrmMe::FormClose()
{
    // isPicker is read before the base close runs. The sort is reset in both cases, but a picker
    // leaves the list open.
    const bool picker = isPicker();
    TCodeTableForm::FormClose();
    list()->setSort({});
    // A picker leaves the list open for its caller.
    if (!picker)
        list()->close();
}
