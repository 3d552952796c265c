/*
 * Shows and edits the service fee prices through the code-table form, over its own dataset on
 * dij_VIEW with a sort chooser above the list. The constructor builds the fee-type and unit
 * lookups with their picker buttons, a price field and a start–end date pair whose end is
 * display-only. It also opens the two lookup lists and registers the insert and delete procedures.
 * Choosing a sort reopens the dataset with a server-side ORDER BY. New and edit lock the sort
 * panel or the fee type, and editModeChanged unlocks both back in Browse. writeParams sends the
 * current condominium id along with every field, the read-only end date included.
 */
#include "masterdata/frmdijervenyes.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "masterdata/lookuppickers.h"
#include "platform/report/numberformat.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Labels of the sort combo. Index i pairs with kSortOrder[i], so the two arrays must keep the same
// length and order.
const char* const kSortItems[] = {
    "Díjtípus                       szerint (növekvő   A-Z)",
    "Díjtípus                       szerint (csökkenő Z-A)",
    "Egységár                    szerint (növekvő)",
    "Egységár                    szerint (csökkenő)",
    "Egység                       szerint (növekvő   A-Z)",
    "Egység                       szerint (csökkenő Z-A)",
    "Érvényesség kezdete szerint (növekvő)",
    "Érvényesség kezdete szerint (csökkenő) ",
    "Érvényesség vége      szerint (növekvő)",
    "Érvényesség vége      szerint (csökkenő)",
};
// Clauses that sortSql appends to kListSql. For example, index 3 gives "SELECT * FROM dij_VIEW
// Order By AR DESC".
const char* const kSortOrder[] = {"NEV", "NEV DESC", "AR", "AR DESC", "MEEGYSEG",
                                  "MEEGYSEG DESC", "TOL", "TOL DESC", "IG", "IG DESC"};
const char* const kListSql = "SELECT * FROM dij_VIEW";

} // namespace

TFrmDijErvenyes::TFrmDijErvenyes(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak\\Mérőóra Típusok\\Szolgáltatási Díjak"));
    setRowKind(QStringLiteral("Díj"));
    GroupBox2->setTitle(QStringLiteral(" Díj érvényessége "));

    Panel2 = new QWidget(this);
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    Label7 = new QLabel(QStringLiteral("Adatok rendezése:"), Panel2);
    RendezesCB = new QComboBox(Panel2);
    for (const char* item : kSortItems)
        RendezesCB->addItem(QString::fromUtf8(item));
    p2->addWidget(Label7);
    p2->addWidget(RendezesCB, 1);
    // The sort panel goes to the top of the form's layout; the cast expects the base form's layout
    // to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Panel2);
    // activated fires only on a choice of the user, not on the setCurrentIndex(0) at the end of
    // the constructor.
    connect(RendezesCB, &QComboBox::activated, this, &TFrmDijErvenyes::RendezesCBClick);

    kod = new DbLookupCombo;
    kod->setClearsOnEsc(true);
    kod->setMinimumWidth(160);
    SpBtn1 = LookupPickers::newFeeTypeButton();
    m_kodBox = LookupPickers::fieldRow(GroupBox2, {kod, SpBtn1});
    addField(QStringLiteral("Díjtípus*:"), m_kodBox);
    kod->setToolTip(QStringLiteral("A Díjtípus kiválasztása"));
    Meegyseg = new DbLookupCombo;
    Meegyseg->setClearsOnEsc(true);
    Meegyseg->setMinimumWidth(160);
    SpBtn2 = LookupPickers::newUnitButton();
    addField(QStringLiteral("Egység:"), LookupPickers::fieldRow(GroupBox2, {Meegyseg, SpBtn2}));
    Meegyseg->setToolTip(QStringLiteral("A Mérési Egység kiválasztása"));
    Ar = new TNumEdit(GroupBox2);
    Ar->setEditType(etFloat);
    Ar->Decimals = 2;
    Ar->setMaxLength(10);
    Ar->AutoFocus = false;
    addField(QStringLiteral("Egységár (Ft)*:"), Ar,
             QStringLiteral("Adja meg a Szolgáltatás Egységárát! A mező kitöltése kötelező! "
                            "(Max 10 karakter)"));
    Tol = new DateEdit;
    Tol->setToolTip(QStringLiteral("Adja meg az Érvényesség kezdetét! Az érték megadása "
                                   "kötelező!"));
    Ig = new DateEdit;
    // Ig only shows the end date the loaded row carries: it takes no typing, no popup, no spin
    // buttons and no focus.
    Ig->setReadOnly(true);
    Ig->setCalendarPopup(false);
    Ig->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Ig->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("Érvényesség*:"),
             LookupPickers::fieldRow(GroupBox2, {Tol, new QLabel(QStringLiteral("-")), Ig}));
    addFieldCheck(kod, [this] { return kodCheck(); });
    addFieldCheck(Ar, [this] { return ArCheck(); });
    addFieldCheck(Tol, [this] { return TolCheck(); });
    connect(SpBtn1, &QToolButton::clicked, this, &TFrmDijErvenyes::SpBtn1Click);
    connect(SpBtn2, &QToolButton::clicked, this, &TFrmDijErvenyes::SpBtn2Click);

    // Each lookup list is opened only when it is closed. FormClose closes both again unless the
    // window ran as a picker.
    if (!dm->Me_View->isOpen())
        dm->Me_View->open();
    if (!dm->Dijtipus_View->isOpen())
        dm->Dijtipus_View->open();
    kod->setListSource(dm->Dijtipus_View, QStringLiteral("KOD"), QStringLiteral("NEV"));
    Meegyseg->setListSource(dm->Me_View, QStringLiteral("ME"), QStringLiteral("ME"));
    // A picker button is shown only when mayOpen grants the number passed for it.
    SpBtn1->setVisible(LookupPickers::mayOpen(221));
    SpBtn2->setVisible(LookupPickers::mayOpen(215));

    dsetDijak = new Dataset(this);
    dsetDijak->setSql(QString::fromLatin1(kListSql));
    dsetDijak->setKeyField(QStringLiteral("ID"));
    // AR is shown in the amount format in the list; the stored value stays a number.
    dsetDijak->setDisplayFormat(QStringLiteral("AR"),
                                NumberFormat::mask(NumberFormat::Kind::Amount));
    setList(dsetDijak, QStringLiteral("ID"));
    setProcedures(QStringLiteral("DIJAK_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("DIJAK_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Díjtípus")},
                {QStringLiteral("AR"), QStringLiteral("Egységár (Ft)")},
                {QStringLiteral("MEEGYSEG"), QStringLiteral("Egység")},
                {QStringLiteral("TOL"), QStringLiteral("Érvényesség (-tól)")},
                {QStringLiteral("IG"), QStringLiteral("Érvényesség (-ig)")}});
    FormCreate();
    // A programmatic index change emits no activated signal. The list opened by FormCreate keeps
    // its first order until the user picks a sort.
    RendezesCB->setCurrentIndex(0);
}

QStringList TFrmDijErvenyes::sortSql()
{
    // Builds one full SELECT per entry of kSortOrder, in combo order, so an activated index maps
    // straight to its SQL.
    QStringList out;
    for (const char* order : kSortOrder)
        out << QString::fromLatin1(kListSql) + QStringLiteral(" Order By ")
                   + QString::fromLatin1(order);
    return out;
}

double TFrmDijErvenyes::dsetDijakAR() const
{
    // An empty dataset gives 0.0 instead of reading a value from no row.
    return dsetDijak->isEmpty() ? 0.0 : dsetDijak->value(QStringLiteral("AR")).toDouble();
}

QString TFrmDijErvenyes::kodCheck() const
{
    return kod->hasValue() ? QString() : QStringLiteral("A díjtípus megadása kötelező!");
}

QString TFrmDijErvenyes::ArCheck() const
{
    // Zero counts as missing, so a price of exactly 0 cannot pass this check.
    return Ar->GetValue() == 0.0 ? QStringLiteral("Az egységár megadása kötelező!") : QString();
}

QString TFrmDijErvenyes::TolCheck() const
{
    // Runs when Tol is left. It passes the row key, the chosen fee type and the start date to
    // IS_DIJ_DUPLICATED, and the probe's text, empty when it passes, is the message.
    return CodeTable::probe(QStringLiteral("IS_DIJ_DUPLICATED"),
                            {{QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())},
                             {QStringLiteral("KOD"), kod->keyValue()},
                             {QStringLiteral("TOL"), Tol->param()}});
}

void TFrmDijErvenyes::RendezesCBClick(int index)
{
    const QStringList sql = sortSql();
    // The dataset is closed before its SQL changes. An index out of range leaves the SQL as it was
    // and just reopens the dataset.
    dsetDijak->close();
    if (index >= 0 && index < sql.size()) {
        dsetDijak->setSql(sql[index]);
        // The chosen order is the server's: the client order of the opening goes.
        dsetDijak->setSort({});
    }
    // An open error is handled by tryDb instead of escaping the slot.
    tryDb(this, [&] { dsetDijak->open(); });
}

void TFrmDijErvenyes::newClick()
{
    // New is ignored outside Browse. The sort panel stays disabled while a new row is typed,
    // because a sort would close and reopen the dataset under it.
    if (EditMode != Browse)
        return;
    m_kodBox->setEnabled(true);
    Panel2->setEnabled(false);
    TCodeTableForm::newClick();
}

void TFrmDijErvenyes::editClick()
{
    // Nothing is edited on an empty list.
    if (EditMode != Browse || dsetDijak->isEmpty())
        return;
    // The fee type of a service fee stays.
    m_kodBox->setEnabled(false);
    TCodeTableForm::editClick();
    // Focus goes to the price, since the fee type box has just been disabled.
    Ar->setFocus(Qt::OtherFocusReason);
}

void TFrmDijErvenyes::editModeChanged()
{
    // Back in Browse, both the sort panel and the fee type box are enabled again, which undoes
    // what newClick and editClick disabled.
    if (EditMode == Browse) {
        Panel2->setEnabled(true);
        m_kodBox->setEnabled(true);
    }
}

void TFrmDijErvenyes::Fill(bool blank)
{
    // With blank set, every field is cleared: null keys, a price of 0 and null dates.
    kod->setKeyValue(blank ? QVariant() : dsetDijak->value(QStringLiteral("KOD")));
    Meegyseg->setKeyValue(blank ? QVariant() : dsetDijak->value(QStringLiteral("MEEGYSEG")));
    Ar->SetValue(blank ? 0.0 : dsetDijak->value(QStringLiteral("AR")).toDouble());
    Tol->setValue(blank ? QDate() : dsetDijak->value(QStringLiteral("TOL")).toDate());
    Ig->setValue(blank ? QDate() : dsetDijak->value(QStringLiteral("IG")).toDate());
}

QVariantMap TFrmDijErvenyes::writeParams() const
{
    // Ig is sent as it was loaded, because this form never lets it be typed.
    return {{QStringLiteral("THAZID"), AktThazId},
            {QStringLiteral("KOD"), kod->keyValue()},
            {QStringLiteral("MEEGYSEG"), Meegyseg->keyValue()},
            {QStringLiteral("AR"), Ar->GetValue()},
            {QStringLiteral("TOL"), Tol->param()},
            {QStringLiteral("IG"), Ig->param()}};
}

bool TFrmDijErvenyes::keepsNavKeys(QWidget* w) const
{
    // Date edits, and the inner editor whose parent is a DateEdit, are also reported as keeping
    // their navigation keys, in addition to what the base keeps.
    return TCodeTableForm::keepsNavKeys(w) || qobject_cast<DateEdit*>(w)
           || (w && qobject_cast<DateEdit*>(w->parentWidget()));
}

void TFrmDijErvenyes::SpBtn1Click()
{
    LookupPickers::pickFeeType(this, kod);
}

void TFrmDijErvenyes::SpBtn2Click()
{
    LookupPickers::pickUnit(this, Meegyseg);
}

void TFrmDijErvenyes::FormClose()
{
    // Picker mode is read before the base close runs. In that mode the lists and SelectedId stay,
    // so the caller can still read SelectedId and dsetDijakAR.
    const bool picker = isPicker();
    TCodeTableForm::FormClose();
    if (picker)
        return;
    dm->Me_View->close();
    dm->Dijtipus_View->close();
    dsetDijak->close();
    // SelectedId is reset only on a normal close, after the lists are closed.
    SelectedId = 0;
}

bool TFrmDijErvenyes::eventFilter(QObject* watched, QEvent* e)
{
    // The price takes "." as its decimal separator too.
    if (watched == Ar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString dec = QLocale().decimalPoint();
        // Under a locale whose decimal point is not ".", a typed "." is sent to Ar again as a
        // comma key that carries the locale's separator. The original key is swallowed by
        // returning true.
        if (k->text() == QLatin1String(".") && dec != QLatin1String(".")) {
            QKeyEvent replaced(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), dec);
            QCoreApplication::sendEvent(Ar, &replaced);
            return true;
        }
    }
    return TCodeTableForm::eventFilter(watched, e);
}
