/*
 * A code-table window for the prepared lines of outgoing invoices. The constructor builds the edit
 * fields, registers their checks, opens the VAT, legal-title and unit lists that feed the three
 * lookups, and binds the form to dm->Termek_View with its insert and delete procedures. Fill
 * copies the current row into the fields and writeParams reads them back for the write. The shared
 * views are sorted and filtered on open and are reset and closed in FormClose, so those two steps
 * must stay paired.
 */
#include "masterdata/frmtermek.h"

#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/utils.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
const char* const kKodHint = "Adja meg a Számlázási tétel azonosítóját! A mező kitöltése "
                             "kötelező! (Max 15 karakter)";
const char* const kNevHint = "Adja meg a Kimenő számla Szöveges tételét! A mező kitöltése "
                             "kötelező! (Max 100 karakter) ";
const char* const kAfaHint = "Válassza ki az Áfa típusát! A mező kitöltése kötelező!";
const char* const kJogcimHint = "Válassza ki a Jogcímet! A mező kitöltése kötelező!";
} // namespace

TFrmTermek::TFrmTermek(QWidget* parent) : TCodeTableForm(parent)
{
    // Hungarian texts are kept as they stand because users see them.
    setWindowTitle(QStringLiteral("Kódtárak/Számlázási Tételek"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(450);
    setRowKind(QStringLiteral("Szöveges Tétel"));
    GroupBox2->setTitle({});
    // A plain grid: no sorting by its titles, no viewers.
    Grid->setMTOptions({});

    // The hint texts become the third argument of addTextField and addField, while the checks
    // below return each field's tooltip as their refusal text.
    kod = addTextField(QStringLiteral("Azonosító*:"), 10, QString::fromUtf8(kKodHint));
    Nev1 = addTextField(QStringLiteral("Szöveg*:"), 50, QString::fromUtf8(kNevHint));
    // The second name line has no label and no check, so it may stay empty.
    nev2 = addTextField(QString(), 50, QString::fromUtf8(kNevHint));
    Szj = addTextField(QStringLiteral("SZJ/Vámtrifa szám:"), 15);
    Afa = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("ÁFA *:"), Afa, QString::fromUtf8(kAfaHint));
    Me = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("Egység:"), Me);
    ar = new TNumEdit(GroupBox2);
    ar->setEditType(etFloat);
    ar->Decimals = 2;
    addField(QStringLiteral("Egységár:"), ar);
    jogcim = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("Jogcím *:"), jogcim, QString::fromUtf8(kJogcimHint));
    // Esc empties a lookup only because keepsEscKey below leaves that key to the lookup instead of
    // the form.
    for (DbLookupCombo* c : {Afa, Me, jogcim})
        c->setClearsOnEsc(true);

    // Each check returns an empty string when the field is accepted and otherwise the text to
    // show. Only these four fields are checked.
    addFieldCheck(kod, [this] { return kodCheck(); });
    addFieldCheck(Nev1, [this] { return Nev1Check(); });
    addFieldCheck(Afa, [this] { return AfaCheck(); });
    addFieldCheck(jogcim, [this] { return jogcimCheck(); });

    // VAT keys of kind 0 or less are not for invoice lines.
    dm->Afa_view->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("TIPUS")).toInt() > 0;
    });
    dm->Afa_view->open();
    // Sorting is set after open on each view. FormClose clears each sort with an empty key before
    // it closes the view.
    dm->Afa_view->setSort(QStringLiteral("NEV"));
    dm->Jogcim_view->open();
    dm->Jogcim_view->setSort(QStringLiteral("JOGNEV"));
    dm->Me_View->open();
    // The list source gives the view, the key column stored in the row and the shown column. For
    // units, ME is both the key and the text.
    Afa->setListSource(dm->Afa_view, QStringLiteral("ID"), QStringLiteral("NEV"));
    Me->setListSource(dm->Me_View, QStringLiteral("ME"), QStringLiteral("ME"));
    jogcim->setListSource(dm->Jogcim_view, QStringLiteral("ID"), QStringLiteral("JOGNEV"));

    setList(dm->Termek_View, QStringLiteral("ID"));
    setProcedures(QStringLiteral("TERMEK_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("TERMEK_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    // FormCreate is called last, after every field, check, list and procedure has been set.
    FormCreate();
}

QString TFrmTermek::kodCheck() const
{
    // Only a completely empty text is refused, so a code made only of spaces passes this check.
    return kod->text().isEmpty() ? kod->toolTip() : QString();
}

QString TFrmTermek::Nev1Check() const
{
    return Nev1->text().isEmpty() ? Nev1->toolTip() : QString();
}

QString TFrmTermek::AfaCheck() const
{
    // A lookup passes only when it has a value. Esc clears the value, which makes the lookup fail
    // here.
    return Afa->hasValue() ? QString() : Afa->toolTip();
}

QString TFrmTermek::jogcimCheck() const
{
    return jogcim->hasValue() ? QString() : jogcim->toolTip();
}

// With blank set, every field is cleared and the price is set to 0.0, which gives an empty form
// for a new row. Otherwise each field takes its column from the list's current row.
void TFrmTermek::Fill(bool blank)
{
    auto text = [this](const char* f) {
        return list()->value(QString::fromLatin1(f)).toString();
    };
    kod->setText(blank ? QString() : text("KOD"));
    Nev1->setText(blank ? QString() : text("NEV1"));
    nev2->setText(blank ? QString() : text("NEV2"));
    Szj->setText(blank ? QString() : text("SZJ"));
    Afa->setKeyValue(blank ? QVariant() : list()->value(QStringLiteral("AFAID")));
    Me->setKeyValue(blank ? QVariant() : list()->value(QStringLiteral("ME")));
    ar->SetValue(blank ? 0.0 : list()->value(QStringLiteral("AR")).toDouble());
    jogcim->setKeyValue(blank ? QVariant() : list()->value(QStringLiteral("JOGCIMID")));
}

QVariantMap TFrmTermek::writeParams() const
{
    // The rate of the chosen VAT key goes along with its key.
    QVariant kulcs;
    // findRow gives a negative row when no VAT key is chosen or the key is not in the view.
    // AFAKULCS is then sent as an invalid QVariant.
    const int row = dm->Afa_view->findRow(QStringLiteral("ID"), Afa->keyValue());
    if (row >= 0)
        kulcs = dm->Afa_view->value(row, QStringLiteral("KULCS"));
    return {{QStringLiteral("KOD"), kod->text()},
            {QStringLiteral("NEV1"), Nev1->text()},
            {QStringLiteral("NEV2"), nev2->text()},
            {QStringLiteral("SZJ"), Szj->text()},
            {QStringLiteral("ME"), Me->keyValue()},
            {QStringLiteral("AFAID"), Afa->keyValue()},
            {QStringLiteral("AFAKULCS"), kulcs},
            {QStringLiteral("JOGCIMID"), jogcim->keyValue()},
            {QStringLiteral("AR"), ar->Value()}};
}

// A typed character goes to GridIncrementalSearch2, which searches Grid and uses Kereses.
void TFrmTermek::searchTyped(QChar key)
{
    // A plain grid: the search runs in its current column.
    GridIncrementalSearch2(Grid, key, Kereses);
}

// Arrow keys stay with a lookup, so they move inside its list instead of between the form's rows.
bool TFrmTermek::keepsNavKeys(QWidget* w) const
{
    return qobject_cast<DbLookupCombo*>(w) != nullptr;
}

bool TFrmTermek::keepsEscKey(QWidget* w) const
{
    // The lookups clear their value on Esc.
    return qobject_cast<DbLookupCombo*>(w) != nullptr;
}

bool TFrmTermek::eventFilter(QObject* watched, QEvent* e)
{
    // A price may be typed with "." as well as with the decimal comma.
    if (watched == ar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString point = QLocale().decimalPoint();
        // Where the locale's decimal point is already ".", the key passes unchanged.
        if (k->text() == QLatin1String(".") && point != QLatin1String(".")) {
            // The replacement key carries the locale's decimal point as its text and keeps the
            // original modifiers. Returning true drops the original "." key.
            QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), point);
            QCoreApplication::sendEvent(ar, &comma);
            return true;
        }
    }
    return TCodeTableForm::eventFilter(watched, e);
}

void TFrmTermek::FormClose()
{
    // The base class closes first. After that the shared views get back no sort and no filter, so
    // other users of dm see them as plain lists.
    TCodeTableForm::FormClose();
    list()->setSort({});
    list()->close();
    dm->Afa_view->setSort({});
    dm->Afa_view->close();
    // The filter is cleared after the view is closed, which means the next open starts unfiltered.
    dm->Afa_view->clearFilter();
    dm->Jogcim_view->setSort({});
    dm->Jogcim_view->close();
    dm->Me_View->close();
}
