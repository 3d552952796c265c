/*
 * Edits the brought-forward opening balance of each unit relationship in the current condominium,
 * one KARTON line per relationship, on top of the TFrmNyito form. The constructor opens two lookup
 * lists: units with their relationship IDs, and cost centres. It then builds the fields, wires the
 * field checks, the delete procedure and the list, and only then calls FormCreate. Fill moves a
 * list row into the fields or blanks them. CheckFields and writeRow resolve the combo's key back
 * to a row of qryLakocim to get ALBID and LAKO_ID. AlbetetExit and Fill share m_ktghOfUnit to
 * decide when the cost centre may be replaced.
 */
#include "cashbank/frmalbnyito.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/costcentres.h"

#include <QGroupBox>
#include <QLineEdit>

TFrmAlbnyito::TFrmAlbnyito(QWidget* parent) : TFrmNyito(parent)
{
    setWindowTitle(QStringLiteral("Albetétek nyitó adatai (áthozat)"));
    setRowKind(QStringLiteral("Pénztár"));

    qryLakocim = new Dataset(this);
    qryLakocim->setKeyField(QStringLiteral("ID"));
    // qryLakocim is opened by Openings::openUnitList itself, while ktgh is only set up by setList
    // and needs the open on the next line but one.
    Openings::openUnitList(*qryLakocim, AktThazId);
    ktgh = new Dataset(this);
    ktgh->setKeyField(QStringLiteral("ID"));
    CostCentres::setList(ktgh, AktThazId);
    ktgh->open();

    Albetet = lookup(qryLakocim, QStringLiteral("ID"), QStringLiteral("NEV"));
    addField(QStringLiteral("Név, cím*:"), Albetet);
    datum = dateEdit();
    addField(QStringLiteral("Nyitás dátuma:"), datum);
    tart = amountEdit(2);
    addField(QStringLiteral("Tartozás:"), tart);
    Kov = amountEdit(2);
    addField(QStringLiteral("Túlfizetés:"), Kov);
    Koltseghely = lookup(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    addField(QStringLiteral("Költséghely:"), Koltseghely);
    Mgj = addTextField(QStringLiteral("Megjegyzés:"), 100);

    // Each check returns a refusal text; the unit check also refreshes the cost centre as a side
    // effect.
    addFieldCheck(Albetet, [this] { return AlbetetExit(); });
    addFieldCheck(datum, [this] { return datumExit(); });
    // Only the delete procedure is named, keyed by ID; saving goes through writeRow instead.
    setProcedures({}, {}, {}, QStringLiteral("KARTON_DELETE"), QStringLiteral("ID"));

    setRowTable(QStringLiteral("KARTON"));
    // The list is read by this lambda with the current condominium, so each reread shows the same
    // unit rows.
    useList([](Dataset& ds) { Openings::unitRows(ds, AktThazId); });
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Név, cím")},
                {QStringLiteral("ALBSZAM"), QStringLiteral("ASZ")},
                {QStringLiteral("ELOJELNYITO"), QStringLiteral("T/T")},
                {QStringLiteral("ABSNYITO"), QStringLiteral("Nyitó")}});
    FormCreate();
}

TFrmAlbnyito::~TFrmAlbnyito() = default;

int TFrmAlbnyito::chosenRow() const
{
    // Gives -1 when the combo is empty or its key is no longer among the rows of qryLakocim.
    return Albetet->hasValue() ? qryLakocim->findRow(QStringLiteral("ID"), Albetet->keyValue())
                               : -1;
}

QString TFrmAlbnyito::AlbetetExit()
{
    if (noKey(Albetet))
        return QString::fromUtf8(Openings::kUnitMissing);
    // A unit just chosen brings its own cost centre; one chosen by hand for the same unit
    // stays.
    const int row = chosenRow();
    // Example: m_ktghOfUnit holds 5 and the user picks another relationship of unit 5, so the
    // field keeps its cost centre. Picking a relationship of unit 7 loads unit 7's cost centre and
    // records 7.
    const QVariant albId = row < 0 ? QVariant() : qryLakocim->value(row, QStringLiteral("ALBID"));
    if (albId.isValid() && albId != m_ktghOfUnit) {
        Koltseghely->setKeyValue(Openings::unitCostCentre(AktThazId, albId.toInt()));
        m_ktghOfUnit = albId;
    }
    return {};
}

QString TFrmAlbnyito::datumExit()
{
    // The date is judged against the start of bookkeeping taken from Kezeles().
    return Openings::dateRefusal(datum->value(), Kezeles().start);
}

void TFrmAlbnyito::Fill(bool blank)
{
    Dataset* ds = list();
    // A blank form dates the line on the start of bookkeeping and locks the date. It also forgets
    // the unit, so the first unit chosen sets the cost centre.
    if (blank || !ds || ds->isEmpty()) {
        Albetet->setKeyValue({});
        datum->setValue(Kezeles().start);
        datum->setEnabled(false);
        tart->SetValue(0);
        Kov->SetValue(0);
        Koltseghely->setKeyValue({});
        Mgj->clear();
        m_ktghOfUnit = {};
        return;
    }
    const QVariant albId = ds->value(QStringLiteral("ALBID"));
    const QVariant lakoId = ds->value(QStringLiteral("LAKOID"));
    QVariant key;
    // The list row names the unit and the owner, but the combo is keyed by the ID of qryLakocim.
    // The row with the same ALBID and LAKO_ID pair is searched for. With no match, key stays
    // invalid and the combo is cleared.
    for (int r = 0; r < qryLakocim->rowCount(); ++r)
        if (qryLakocim->value(r, QStringLiteral("ALBID")) == albId &&
            qryLakocim->value(r, QStringLiteral("LAKO_ID")) == lakoId) {
            key = qryLakocim->value(r, QStringLiteral("ID"));
            break;
        }
    Albetet->setKeyValue(key);
    datum->setValue(ds->value(QStringLiteral("DATUM")).toDate());
    datum->setEnabled(true);
    const double nyito = ds->value(QStringLiteral("NYITO")).toDouble();
    // NYITO is signed. 1500 gives Tartozás 1500 and Túlfizetés 0; -300 gives Tartozás 0 and
    // Túlfizetés 300. writeRow turns them back into tart minus Kov.
    tart->SetValue(nyito >= 0 ? nyito : 0);
    Kov->SetValue(nyito < 0 ? -nyito : 0);
    Koltseghely->setKeyValue(ds->value(QStringLiteral("KTGH")));
    Mgj->setText(ds->value(QStringLiteral("MGJ")).toString());
    // Marks the stored cost centre as this unit's own, so leaving the unit field unchanged does
    // not overwrite it.
    m_ktghOfUnit = albId;
}

bool TFrmAlbnyito::CheckFields()
{
    if (!TFrmNyito::CheckFields())
        return false;
    // writeRow reads ALBID and LAKO_ID from the chosen row, so a key missing from the list is
    // refused here first.
    if (chosenRow() < 0) {
        Dialogs::error(this, QString::fromUtf8(Openings::kUnitNotFound));
        return false;
    }
    return true;
}

QVariant TFrmAlbnyito::writeRow(const QVariant& key)
{
    const int row = chosenRow();
    // Relies on CheckFields having found the row. For example, Tartozás 0 and Túlfizetés 300 save
    // -300, and the value returned by saveUnit is passed back.
    return Openings::saveUnit(key.toInt(), AktThazId, AktFkvTipus,
                              qryLakocim->value(row, QStringLiteral("ALBID")).toInt(),
                              qryLakocim->value(row, QStringLiteral("LAKO_ID")).toInt(),
                              tart->Value() - Kov->Value(), datum->value(), Mgj->text(),
                              Koltseghely->keyValue());
}

QString TFrmAlbnyito::repositionField() const
{
    return QStringLiteral("NEV");
}

void TFrmAlbnyito::FormClose()
{
    // The base closes first, then the two lookup lists opened in the constructor.
    TFrmNyito::FormClose();
    qryLakocim->close();
    ktgh->close();
}
