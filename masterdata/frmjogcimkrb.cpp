/*
 * Edits one legal title in a modal dialog: its code, name, type and cost type, plus a bank row, a
 * cash row and the posting rows, each with an account, a side and a percentage. With m_double set,
 * the accounts come from the filtered dm->Szrend_View. Otherwise they come from journal-ledger row
 * datasets, the bank and cash lists are narrowed to money columns by the chosen cost type, and
 * sides are taken from the rows at Accept. Fill loads the current title and keeps its stored keys,
 * so an account the lists cannot show is still written unchanged. Leaving a field queues its
 * check. Accept runs the pending check and the full checks, applies defaults, asks about empty or
 * unbalanced rows, then writes under a version stamp. Every way out goes through closeLists.
 */
#include "masterdata/frmjogcimkrb.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace JogcimRules;

namespace {

// Rows of the journal-ledger list that the bank or cash row offers with these money columns.
std::function<bool(const Dataset&, int)> forMoney(const QList<int>& columns)
{
    // A row whose OSZLOP is null never passes. For the others, offeredForMoney decides from the
    // column and the columns asked for.
    return [columns](const Dataset& d, int row) {
        const QVariant c = d.value(row, QStringLiteral("OSZLOP"));
        return !c.isNull() && offeredForMoney(c.toInt(), columns);
    };
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TFrmJogCimkrb::TFrmJogCimkrb(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Könyvelési Adatok/Jogcímek"));
    // The mode is read once here, and the whole dialog is built for it.
    m_double = AktFkvTipus == 1;

    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    lay->addLayout(grid);
    int line = 0;
    // Each line gets a label that is the widget's buddy. The default span of 3 fills grid columns
    // 1 to 3, the same width as a row's account, side and percentage.
    auto addLine = [&](const QString& label, QWidget* w, int span = 3) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        grid->addWidget(l, line, 0);
        grid->addWidget(w, line, 1, 1, span);
        ++line;
    };
    kod = new QLineEdit(this);
    kod->setMaxLength(20);
    addLine(QStringLiteral("Azonosító*:"), kod);
    nev = new QLineEdit(this);
    nev->setMaxLength(50);
    addLine(QStringLiteral("Megnevezés*:"), nev);
    tipus = new DbLookupCombo(this);
    addLine(QStringLiteral("Jogcím típusa*:"), tipus);
    Ktgnem = new DbLookupCombo(this);
    addLine(QStringLiteral("Költségnem:"), Ktgnem);

    auto heading = [&](const QString& text) {
        grid->addWidget(new QLabel(text, this), line++, 0, 1, 5);
    };
    heading(QStringLiteral("Bank könyvelési rovata ( banki kiegyenlítés esetén):"));
    buildRow(kBank, grid, line++, {});
    heading(QStringLiteral("Pénztár könyvelési rovata (Pénztári kiegyenlítés esetén):"));
    buildRow(kCash, grid, line++, {});
    heading(QStringLiteral("Könyvelési rovatok:"));
    for (int i = kFirstPosting; i < kRows; ++i)
        buildRow(i, grid, line++, QString::number(i - kFirstPosting + 1) + QLatin1Char('.'));
    // The named members point to the same widgets as the arrays; fkv1 to fkv5 and their partners
    // take indices 2 to 6 directly.
    BnkFkv = m_fkv[kBank];
    BnkTk = m_tk[kBank];
    bnkszaz = m_szaz[kBank];
    PztFkv = m_fkv[kCash];
    Pzttk = m_tk[kCash];
    PztSzaz = m_szaz[kCash];
    fkv1 = m_fkv[2], fkv2 = m_fkv[3], fkv3 = m_fkv[4], fkv4 = m_fkv[5], fkv5 = m_fkv[6];
    TK1 = m_tk[2], tk2 = m_tk[3], tk3 = m_tk[4], tk4 = m_tk[5], tk5 = m_tk[6];
    szaz1 = m_szaz[2], szaz2 = m_szaz[3], szaz3 = m_szaz[4], szaz4 = m_szaz[5],
    szaz5 = m_szaz[6];

    auto* footnote = new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), this);
    QFont bold = footnote->font();
    bold.setBold(true);
    footnote->setFont(bold);
    lay->addWidget(footnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKbtn = new QPushButton(QStringLiteral("Elfogad"), this);
    Cancelbtn = new QPushButton(QStringLiteral("Mégsem"), this);
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    lay->addLayout(buttons);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmJogCimkrb::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmJogCimkrb::CancelbtnClick);

    // The four header fields get the event filter here; buildRow already watched the row widgets.
    for (QWidget* w : {static_cast<QWidget*>(kod), static_cast<QWidget*>(nev),
                       static_cast<QWidget*>(tipus), static_cast<QWidget*>(Ktgnem)})
        watch(w);

    // --- lists ---
    dm->JogcimTipus->open();
    dm->JogcimTipus->setSort(QStringLiteral("NEV"));
    tipus->setListSource(dm->JogcimTipus, QStringLiteral("KOD"), QStringLiteral("NEV"));
    dm->Tkjel->open();
    for (int i = 0; i < kRows; ++i)
        m_tk[i]->setListSource(dm->Tkjel, QStringLiteral("TKJEL"), QStringLiteral("NEV"));

    m_costTypes = new Dataset(this);
    openCostTypes(*m_costTypes);
    // Cost types are split into groupless ids and a map from id to group kind, which groupKindOf
    // reads. Both are filled once from the list as opened here, before any filter is set.
    for (int r = 0; r < m_costTypes->rowCount(); ++r) {
        const qint64 id = m_costTypes->value(r, QStringLiteral("ID")).toLongLong();
        if (m_costTypes->value(r, QStringLiteral("CSOPID")).isNull())
            m_groupless.insert(id);
        else
            m_groupKind.insert(id, m_costTypes->value(r, QStringLiteral("CSOPTIPUS")));
    }
    Ktgnem->setListSource(m_costTypes, QStringLiteral("ID"), QStringLiteral("NEV"));

    if (m_double) {
        Dataset* szr = dm->Szrend_View;
        szr->open();
        szr->setSort(QStringLiteral("FKV"));
        // Only rows with FA equal to 0 are offered. closeLists clears this filter again, because
        // Szrend_View is shared.
        szr->setFilter([](const Dataset& d, int row) {
            return d.value(row, QStringLiteral("FA")).toInt() == 0;
        });
        for (int i = 0; i < kRows; ++i)
            m_fkv[i]->setListSource(szr, QStringLiteral("ID"), QStringLiteral("FRNEV"));
    } else {
        // Each call makes its own dataset. An empty column list means no filter, so m_rows holds
        // every row while the bank and cash datasets are narrowed.
        auto rows = [this](const QList<int>& columns) {
            auto* ds = new Dataset(this);
            ds->setKeyField(QStringLiteral("ID"));
            if (!columns.isEmpty())
                ds->setFilter(forMoney(columns));
            openLedgerRows(*ds);
            return ds;
        };
        m_rows = rows({});
        m_bankRows = rows({1, 2});
        m_cashRows = rows({4, 5});
        const QString shown = QStringLiteral("ROVATNEV");
        m_fkv[kBank]->setListSource(m_bankRows, QStringLiteral("ID"), shown);
        m_fkv[kCash]->setListSource(m_cashRows, QStringLiteral("ID"), shown);
        for (int i = kFirstPosting; i < kRows; ++i)
            m_fkv[i]->setListSource(m_rows, QStringLiteral("ID"), shown);
        // Single-entry rows take their side from the journal-ledger row (at Accept).
        for (int i = 0; i < kRows; ++i)
            m_tk[i]->hide();
    }
}

TFrmJogCimkrb::~TFrmJogCimkrb()
{
    // This covers a dialog destroyed without passing through done, so the shared lists are still
    // closed.
    if (!m_closed)
        closeLists();
}

void TFrmJogCimkrb::buildRow(int row, QGridLayout* grid, int line, const QString& label)
{
    auto* fkvBox = new DbLookupCombo(this);
    fkvBox->setMinimumWidth(260);
    auto* tkBox = new DbLookupCombo(this);
    auto* sz = new TNumEdit(this);
    sz->setEditType(etFloat);
    sz->Decimals = 2;
    sz->setMaxLength(7);
    sz->Max = 100;
    sz->LimitCheck = false;
    sz->NextDialogOnEnter = false;
    sz->DialogOnCursorKeys = false;
    sz->AutoFocus = false;
    grid->addWidget(new QLabel(label, this), line, 0);
    grid->addWidget(fkvBox, line, 1);
    grid->addWidget(tkBox, line, 2);
    grid->addWidget(sz, line, 3);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), line, 4);
    m_fkv[row] = fkvBox;
    m_tk[row] = tkBox;
    m_szaz[row] = sz;
    watch(fkvBox);
    watch(tkBox);
    watch(sz);
    // A choice of the user replaces the key the title had.
    connect(fkvBox, &QComboBox::activated, this, [this, fkvBox] { m_touched.insert(fkvBox); });
}

void TFrmJogCimkrb::watch(QWidget* w)
{
    w->installEventFilter(this);
}

// --- filling ---

void TFrmJogCimkrb::Fill(bool isNew)
{
    m_new = isNew;
    // A fresh Fill, including the one answerRowChanged triggers, starts again from the stored
    // keys.
    m_touched.clear();
    // The version first: a list older than the title is read again before the fields.
    m_stamp = isNew ? RowStamp() : beginRowEdit(this, dm->Jogcim_view, QStringLiteral("JOGCIM"));
    const Dataset* ds = dm->Jogcim_view;
    auto field = [&](const QString& f) {
        // A new title, a closed list or an empty list gives null for every field.
        return (isNew || !ds->isOpen() || ds->isEmpty()) ? QVariant() : ds->value(f);
    };
    kod->setText(field(QStringLiteral("KOD")).toString());
    nev->setText(field(QStringLiteral("NEV")).toString());
    m_storedType = field(QStringLiteral("TIPUS"));
    tipus->setKeyValue(m_storedType);
    Ktgnem->setKeyValue(field(QStringLiteral("KTGNEMID")));
    for (int i = 0; i < kRows; ++i) {
        m_storedKey[i] = field(fkvColumn(i));
        m_fkv[i]->setKeyValue(m_storedKey[i]);
        m_tk[i]->setKeyValue(field(tkColumn(i)));
        // A new title starts with 100 on the bank and cash rows and 0 on the posting rows.
        if (isNew)
            m_szaz[i]->SetValue(i == kBank || i == kCash ? 100 : 0);
        else
            m_szaz[i]->SetValue(field(szazColumn(i)).toDouble());
    }
    // This runs after every stored key is set, because the warning is derived from them.
    findOtherKindKeys();
}

void TFrmJogCimkrb::findOtherKindKeys()
{
    m_warning.clear();
    bool missing = false;
    if (m_double) {
        // With m_double set, the first stored account that Szrend_View cannot find sets missing
        // and stops the loop.
        for (int i = 0; i < kRows && !missing; ++i)
            missing = hasAccount(m_storedKey[i])
                && dm->Szrend_View->findRow(QStringLiteral("ID"), m_storedKey[i]) < 0;
    } else {
        // A bank or cash key must be a row its list can offer; the posting rows count only
        // where a money row makes them the counter rows of the money. A charge title's rows
        // that only double entry posts stay blank without a word, as the other kind keeps them.
        auto offered = [this](int row, const QList<int>& columns) {
            const QVariant key = m_storedKey[row];
            // A row with no account never counts as missing; a key that m_rows cannot find gets
            // column 0 and does count.
            if (!hasAccount(key))
                return true;
            const int column = columnOf(key);
            return column > 0 && offeredForMoney(column, columns);
        };
        missing = !offered(kBank, {1, 2}) || !offered(kCash, {4, 5});
        if (isMoneyRow(m_storedKey[kBank]) || isMoneyRow(m_storedKey[kCash]))
            for (int i = kFirstPosting; i < kRows && !missing; ++i)
                missing = hasAccount(m_storedKey[i]) && columnOf(m_storedKey[i]) <= 0;
    }
    // The warning is only prepared here; showEvent shows it once.
    if (missing)
        m_warning = QStringLiteral(
            "A jogcím könyvelési rovatai között van olyan, amely ennek a társasháznak a "
            "könyvelési módjában nem található (a jogcímet más könyvelési módú társasháznál "
            "rögzíthették). Ezek a rovatok üresen látszanak, és változatlanok maradnak, ha "
            "nem választ helyettük másikat.");
}

int TFrmJogCimkrb::columnOf(const QVariant& key) const
{
    // Returns 0 when there is no account or no row in m_rows has the key. m_rows exists only in
    // single entry, and every caller reaches here only then.
    const int r = hasAccount(key) ? m_rows->findRow(QStringLiteral("ID"), key) : -1;
    return r < 0 ? 0 : m_rows->value(r, QStringLiteral("OSZLOP")).toInt();
}

bool TFrmJogCimkrb::isMoneyRow(const QVariant& key) const
{
    // m_double is tested first, so in double entry columnOf is never called.
    return !m_double && isMoneyColumn(columnOf(key));
}

void TFrmJogCimkrb::takeRowSides(QList<Rule>& rs) const
{
    for (int i = 0; i < kRows; ++i) {
        Rule& r = rs[i];
        if (!hasAccount(r.fkv))
            continue;
        // A row whose account is still the stored one and that already has a side keeps that side.
        // For any other account, the side is the TK of its journal-ledger row when that is not
        // empty, otherwise whatever the hidden box held.
        const bool kept = hasAccount(m_storedKey[i])
            && m_storedKey[i].toLongLong() == r.fkv.toLongLong();
        if (kept && !r.tk.isNull() && !r.tk.toString().isEmpty())
            continue;
        const int found = m_rows->findRow(QStringLiteral("ID"), r.fkv);
        const QVariant side = found < 0 ? QVariant() : m_rows->value(found, QStringLiteral("TK"));
        if (!side.isNull() && !side.toString().isEmpty())
            r.tk = side;
    }
}

void TFrmJogCimkrb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_warned limits the box to the first showing. The queued call lets the dialog appear before
    // the box does.
    if (!m_warned && !m_warning.isEmpty()) {
        m_warned = true;
        QMetaObject::invokeMethod(
            this, [this] { Dialogs::warning(this, m_warning); }, Qt::QueuedConnection);
    }
}

// --- values ---

QVariant TFrmJogCimkrb::accountKey(int row) const
{
    DbLookupCombo* c = m_fkv[row];
    // A chosen value wins. An empty box the user never picked in or cleared gives the stored key,
    // so an account its list cannot show is written unchanged. A touched empty box gives null.
    if (c->hasValue())
        return c->keyValue();
    if (!m_touched.contains(c))
        return m_storedKey[row];
    return {};
}

QList<Rule> TFrmJogCimkrb::rules() const
{
    QList<Rule> out;
    // The index in the list is the row number, and each Rule is built from the account key, the
    // side and the percentage.
    for (int i = 0; i < kRows; ++i)
        out.append({accountKey(i), m_tk[i]->keyValue(), m_szaz[i]->GetValue()});
    return out;
}

QVariant TFrmJogCimkrb::groupKindOf(const QVariant& ktgnemId, bool* noCostType) const
{
    *noCostType = !ktgnemId.isValid() || ktgnemId.isNull();
    if (*noCostType)
        return {};
    const qint64 id = ktgnemId.toLongLong();
    if (m_groupless.contains(id) || !m_groupKind.contains(id))
        return 0;
    return m_groupKind.value(id);
}

// --- lists ---

void TFrmJogCimkrb::rebuildCostTypes()
{
    const std::optional<int> kind = costTypeGroupKind(tipus->keyValue());
    // When the title type yields a group kind, only cost types whose CSOPTIPUS equals it are
    // offered; otherwise the filter is removed and all are offered.
    if (kind) {
        const int k = *kind;
        m_costTypes->setFilter([k](const Dataset& d, int row) {
            const QVariant v = d.value(row, QStringLiteral("CSOPTIPUS"));
            return !v.isNull() && v.toInt() == k;
        });
    } else {
        m_costTypes->clearFilter();
    }
    Ktgnem->reload();
}

void TFrmJogCimkrb::rebuildBankList()
{
    if (m_double)
        return;
    bool none = false;
    const QVariant kind = groupKindOf(Ktgnem->keyValue(), &none);
    // The bank list is filtered again from the current cost type each time its box is entered, so
    // a cost type changed in between is taken into account.
    m_bankRows->setFilter(forMoney(bankColumns(kind, none)));
    m_fkv[kBank]->reload();
}

void TFrmJogCimkrb::rebuildCashList()
{
    if (m_double)
        return;
    bool none = false;
    const QVariant kind = groupKindOf(Ktgnem->keyValue(), &none);
    m_cashRows->setFilter(forMoney(cashColumns(kind, none)));
    m_fkv[kCash]->reload();
}

void TFrmJogCimkrb::rebuildPostingList()
{
    if (m_double)
        return;
    // The posting rows always offer every journal-ledger row.
    m_rows->clearFilter();
    for (int i = kFirstPosting; i < kRows; ++i)
        m_fkv[i]->reload();
}

// --- checks ---

bool TFrmJogCimkrb::refuse(QWidget* field, const QString& text)
{
    // It always returns false, so a check can return refuse(...) directly.
    Dialogs::error(this, text);
    refocus(field);
    return false;
}

void TFrmJogCimkrb::refocus(QWidget* field)
{
    if (!field || !field->isEnabled() || !field->isVisible())
        return;
    // m_refocusing makes eventFilter skip the FocusOut that this move causes, so no further check
    // is queued.
    m_refocusing = true;
    field->setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
}

bool TFrmJogCimkrb::kodExit()
{
    const QString refusal = CodeTable::probe(
        QStringLiteral("IS_JOGCIMKOD_DUPLICATED"),
        {{QStringLiteral("KOD"), kod->text().toUpper()},
         {QStringLiteral("ID"), m_new ? 0 : dm->Jogcim_view->value(QStringLiteral("ID"))}});
    // True when the probe passes; otherwise the message is shown, focus goes back to the field,
    // and the result is false.
    return refusal.isEmpty() || refuse(kod, refusal);
}

bool TFrmJogCimkrb::nevExit()
{
    const QString refusal = CodeTable::probe(
        QStringLiteral("IS_JOGCIMNEV_DUPLICATED"),
        {{QStringLiteral("NEV"), nev->text().toUpper()},
         {QStringLiteral("ID"), m_new ? 0 : dm->Jogcim_view->value(QStringLiteral("ID"))}});
    return refusal.isEmpty() || refuse(nev, refusal);
}

bool TFrmJogCimkrb::tipusExit()
{
    if (!tipus->hasValue())
        return refuse(tipus, QStringLiteral("Kötelező a jogcímtípus megadása"));
    // The cost type list is narrowed to the type only after the type has passed.
    rebuildCostTypes();
    return true;
}

bool TFrmJogCimkrb::KtgnemExit()
{
    if (!Ktgnem->hasValue())
        return refuse(Ktgnem, QStringLiteral("Kötelező a Költségnem megadása"));
    return true;
}

bool TFrmJogCimkrb::fkvExit(int row)
{
    // A non-negative result is the index of another row with the same account.
    if (repeatedAccount(rules(), row) >= 0)
        return refuse(m_fkv[row], QStringLiteral("Van már ilyen könyvelési tétel megadva"));
    return true;
}

bool TFrmJogCimkrb::tkExit(int row)
{
    // A row with an account but no side only gets focus back, without a message. A hidden side box
    // in single entry is not refocused, yet the check still fails.
    if (hasAccount(accountKey(row)) && !m_tk[row]->hasValue()) {
        refocus(m_tk[row]);
        return false;
    }
    return true;
}

bool TFrmJogCimkrb::CheckFields()
{
    // The checks run in this order, and && stops at the first refusal, so only one message is
    // shown.
    return kodExit() && nevExit() && tipusExit() && KtgnemExit();
}

bool TFrmJogCimkrb::runCheckOf(QWidget* field)
{
    if (field == kod)
        return kodExit();
    if (field == nev)
        return nevExit();
    if (field == tipus)
        return tipusExit();
    if (field == Ktgnem)
        return KtgnemExit();
    for (int i = 0; i < kRows; ++i) {
        if (field == m_fkv[i])
            return i < kFirstPosting || fkvExit(i);
        if (field == m_tk[i])
            return tkExit(i);
    }
    return true;
}

void TFrmJogCimkrb::fieldLeft(QWidget* field)
{
    QWidget* to = QApplication::focusWidget();
    // No check is queued when focus goes to Mégsem, stays on the field, or moves outside this
    // dialog.
    if (!to || to == Cancelbtn || to == field || to->window() != this)
        return;
    m_pending = field;
    // Only the latest queued check runs. Accept, Cancel and closeLists raise the generation, so a
    // check still in the queue then does nothing.
    const int generation = ++m_checkGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation != m_checkGeneration || m_closed)
                return;
            QWidget* f = m_pending;
            m_pending = nullptr;
            if (f)
                runCheckOf(f);
        },
        Qt::QueuedConnection);
}

// --- Accept and Cancel ---

void TFrmJogCimkrb::OKbtnClick()
{
    // A field left towards this button is checked first.
    if (QWidget* p = m_pending) {
        m_pending = nullptr;
        // Raising the generation drops the queued copy of the check that just ran.
        ++m_checkGeneration;
        if (!runCheckOf(p))
            return;
    }
    ++m_checkGeneration;
    if (!CheckFields())
        return;
    QList<Rule> rs = rules();
    // Single-entry rows take their sides from the journal-ledger rows chosen; a row kept as
    // it was keeps its side.
    if (!m_double)
        takeRowSides(rs);
    // The defaults go into what is written, not into the fields: "Nem" to a question below
    // leaves the input as it was typed.
    for (Rule& r : rs)
        applyDefaults(r);
    if (!unpostableConfirmed(rs))
        return;
    Dataset* list = dm->Jogcim_view;
    // The current ID is kept so the list can return to it after a refused save.
    const QVariant before = list->isOpen() && !list->isEmpty() ? list->value(QStringLiteral("ID"))
                                                               : QVariant();
    const int id = m_new ? 0 : before.toInt();
    try {
        // saveChecked compares m_stamp to the row's version. A change made elsewhere arrives as
        // RowChangedError.
        const int newId = saveChecked(m_stamp, [&] {
            return write(id, kod->text(), nev->text(), tipus->keyValue(), Ktgnem->keyValue(), rs);
        });
        // The list is reopened and moved to the written ID, so the title list shows the saved
        // title.
        list->open();
        list->locate(QStringLiteral("ID"), newId);
    } catch (const RowChangedError& e) {
        // The dialog stays with what was typed unless the current values are taken.
        answerRowChanged(this, e, m_stamp, list, QStringLiteral("ID"), [this] { Fill(false); });
        return;
    } catch (const DbError& e) {
        // A failure to reopen is only logged, so the original error is still the one shown.
        try {
            if (!list->isOpen())
                list->open();
        } catch (const DbError& reopen) {
            logDbError(reopen, this, "list reopened after a refused save");
        }
        // What was typed stays in the dialog for another try.
        showDbError(this, e);
        if (before.isValid())
            list->locate(QStringLiteral("ID"), before);
        return;
    }
    // done closes the lists before the dialog ends.
    done(Accepted);
}

bool TFrmJogCimkrb::unpostableConfirmed(const QList<Rule>& rs)
{
    // emptyMoneyRows finds, for the chosen type, the rows the rules leave empty.
    QList<int> empty = emptyMoneyRows(tipus->keyValue(), rs);
    // A row that was empty under a type of bank and cash items when the edit began is not
    // asked about again (a title saved unchanged).
    if (!m_new && takenByMoneyItems(m_storedType))
        empty.removeIf([this](int row) { return !hasAccount(m_storedKey[row]); });
    if (!empty.isEmpty() && !Dialogs::yesNo(this, emptyMoneyRowsQuestion(empty))) {
        // Answering "Nem" puts focus on the first empty row's account.
        refocus(m_fkv[empty.first()]);
        return false;
    }
    if (m_double) {
        const Balance b = balanceOf(rs);
        // In double entry an unbalanced set of rules is saved only after the user agrees.
        return b.balanced() || Dialogs::yesNo(this, unbalancedQuestion(b));
    }
    // In single entry the share check runs only when the bank or the cash account is a money row.
    if (isMoneyRow(rs[kBank].fkv) || isMoneyRow(rs[kCash].fkv)) {
        const double share = postingShare(rs);
        return sharesTheWhole(share) || Dialogs::yesNo(this, unsharedQuestion(share));
    }
    return true;
}

void TFrmJogCimkrb::CancelbtnClick()
{
    // Pending and queued checks are dropped before the dialog closes.
    ++m_checkGeneration;
    m_pending = nullptr;
    done(Rejected);
}

void TFrmJogCimkrb::closeLists()
{
    // m_closed is set first: eventFilter and the queued checks stop acting from here on.
    m_closed = true;
    ++m_checkGeneration;
    if (!dm)
        return;
    dm->Tkjel->close();
    dm->JogcimTipus->close();
    // Szrend_View stays open with its sort; only the filter set in the constructor is removed.
    if (m_double)
        dm->Szrend_View->clearFilter();
}

void TFrmJogCimkrb::done(int r)
{
    // Accept, Mégsem, Esc and the window's own close all end here, so the lists are closed once.
    if (!m_closed)
        closeLists();
    QDialog::done(r);
}

// --- keyboard and focus ---

bool TFrmJogCimkrb::eventFilter(QObject* watched, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // After closing, or for a non-widget, events pass on untouched.
    if (!w || m_closed)
        return QDialog::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        // The field's own list closing, or the dialog active again, is no entering.
        if (!FieldExit::enters(static_cast<QFocusEvent*>(e)))
            break;
        // Entering an account box refreshes its list first: bank and cash from the current cost
        // type, posting rows unfiltered.
        if (w == m_fkv[kBank])
            rebuildBankList();
        else if (w == m_fkv[kCash])
            rebuildCashList();
        else
            for (int i = kFirstPosting; i < kRows; ++i)
                if (w == m_fkv[i])
                    rebuildPostingList();
        break;
    case QEvent::FocusOut:
        // FocusOut is ignored while refocus moves focus, and also when FieldExit::leaves rejects
        // the event.
        if (!m_refocusing && FieldExit::leaves(w, static_cast<QFocusEvent*>(e), this, Cancelbtn))
            fieldLeft(w);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (auto* combo = qobject_cast<DbLookupCombo*>(w)) {
            // The lookups handle their keys themselves; clearing an account replaces the
            // key the title had.
            const bool open = combo->view() && combo->view()->isVisible();
            // Backspace or Delete without Alt, with the popup closed, marks the box touched, so an
            // emptied account is written as null instead of the stored key. The key itself still
            // goes on to the box.
            if (!open && k->modifiers() != Qt::AltModifier
                && (key == Qt::Key_Backspace || key == Qt::Key_Delete))
                m_touched.insert(combo);
            break;
        }
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        // Enter and Down move focus forward and Up moves it back; Shift reverses both.
        if (isEnter(key) || key == Qt::Key_Down) {
            focusNextPrevChild(!shift);
            return true;
        }
        if (key == Qt::Key_Up) {
            focusNextPrevChild(shift);
            return true;
        }
        // Esc in a field that is not a lookup means Mégsem.
        if (key == Qt::Key_Escape) {
            CancelbtnClick();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, e);
}

void TFrmJogCimkrb::keyPressEvent(QKeyEvent* e)
{
    // Esc that reaches the dialog is always accepted, so QDialog does not reject on its own and
    // skip CancelbtnClick.
    if (e->key() == Qt::Key_Escape) {
        // Esc in a lookup does nothing; elsewhere it is "Mégsem".
        if (!qobject_cast<DbLookupCombo*>(QApplication::focusWidget()))
            CancelbtnClick();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
