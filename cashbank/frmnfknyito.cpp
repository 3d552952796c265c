/*
 * Edits the opening values of journal-ledger rows on the shared opening window. The lookup draws
 * on the shared dm->Rovat table, and Fill copies the list's current row into the fields. writeRow
 * saves one line through Openings. Deletion runs as the ROVATNYITO_DEL procedure, keyed by ID.
 */
#include "cashbank/frmnfknyito.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dm.h"

#include <QGroupBox>

TFrmNfknyito::TFrmNfknyito(QWidget* parent) : TFrmNyito(parent)
{
    setWindowTitle(QStringLiteral("Naplófökönyv rovatok nyitó adatai (áthozat)"));
    setRowKind(QStringLiteral("Rovat"));

    // dm->Rovat is shared: it is opened only if it is closed and is sorted by ROVAT for the
    // lookup, and FormClose undoes both.
    if (!dm->Rovat->isOpen())
        dm->Rovat->open();
    dm->Rovat->setSort(QStringLiteral("ROVAT"));
    Rovat = lookup(dm->Rovat, QStringLiteral("ID"), QStringLiteral("ROVATNEV"));
    addField(QStringLiteral("Rovatnév*:"), Rovat);
    Nyito = amountEdit(0);
    // amountEdit(0) makes an integer edit; it is switched to a float edit with precision 15
    // afterwards.
    Nyito->setEditType(etFloat);
    Nyito->Precision = 15;
    addField(QStringLiteral("Nyitó érték*:"), Nyito);
    datum = dateEdit();
    // The opening date is for display only: the start of bookkeeping for a blank panel, otherwise
    // the row's DATUM.
    datum->setReadOnly(true);
    datum->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("Nyitás dátuma:"), datum);

    addFieldCheck(Rovat, [this] { return RovatExit(); });
    setProcedures({}, {}, {}, QStringLiteral("ROVATNYITO_DEL"), QStringLiteral("ID"));

    setRowTable(QStringLiteral("FKVKARTON"));
    useList([](Dataset& ds) { Openings::ledgerRows(ds, AktThazId); });
    setColumns({{QStringLiteral("ROVAT"), QStringLiteral("Rovat")},
                {QStringLiteral("ROVATNEV"), QStringLiteral("Rovatnév")},
                {QStringLiteral("FT"), QStringLiteral("Nyitó")}});
    FormCreate();
}

TFrmNfknyito::~TFrmNfknyito() = default;

QString TFrmNfknyito::RovatExit()
{
    return noKey(Rovat) ? QString::fromUtf8(Openings::kFieldMissing) : QString();
}

void TFrmNfknyito::Fill(bool blank)
{
    Dataset* ds = list();
    // A blank request, a missing list and an empty list all give the same empty panel.
    if (blank || !ds || ds->isEmpty()) {
        Rovat->setKeyValue({});
        datum->setValue(Kezeles().start);
        Nyito->SetValue(0);
        return;
    }
    Rovat->setKeyValue(ds->value(QStringLiteral("FKVID")));
    datum->setValue(ds->value(QStringLiteral("DATUM")).toDate());
    Nyito->SetValue(ds->value(QStringLiteral("FT")).toDouble());
}

QVariant TFrmNfknyito::writeRow(const QVariant& key)
{
    // A new line joins the opening document of the line the list stands on.
    Dataset* ds = list();
    // With an empty list fkvBiz is 0; otherwise the new line goes to the FKVBIZ of the row the
    // list stands on.
    const int fkvBiz = ds->isEmpty() ? 0 : ds->value(QStringLiteral("FKVBIZ")).toInt();
    return Openings::saveRow(key.toInt(), Rovat->keyValue().toInt(), AktThazId, Nyito->Value(),
                             fkvBiz);
}

void TFrmNfknyito::FormClose()
{
    TFrmNyito::FormClose();
    // The sort set in the constructor is cleared before the shared table is closed.
    dm->Rovat->setSort({});
    dm->Rovat->close();
}
