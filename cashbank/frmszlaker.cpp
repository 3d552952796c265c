/*
 * Builds a modal invoice search dialog. The criteria widgets at the top feed BitBtn1Click, which
 * packs them into a SzlaKeres::Criteria and opens qryKereso with the SQL and binds that
 * SzlaKeres::sql returns for AktThazId. Each open or scroll of qryKereso reloads qryTetel, the
 * lower grid, with the items of the current hit, keyed by its hidden EV and BIZSZAM columns. The
 * direction comes from SzlaIrany, which the caller sets before showing the dialog. Closing by
 * BitBtn3 or by reject copies the current hit's SZAMLASZAM and PARTNERID into Szamlaszam and
 * PartnerId, or clears them when there is no row, and then always accepts.
 */
#include "cashbank/frmszlaker.h"

#include "cashbank/szlakeres.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/controls/searchkeys.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/trydb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Gives each listed field its grid title and makes the list order the dataset's column order.
// Field names are read as Latin-1 and titles as UTF-8, because the titles carry accented letters.
void columns(Dataset* ds, const QList<QPair<const char*, const char*>>& cols)
{
    QStringList order;
    for (const auto& [field, title] : cols) {
        ds->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(title));
        order << QString::fromLatin1(field);
    }
    ds->setColumnOrder(order);
}

} // namespace

TfrmSzlaker::TfrmSzlaker(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Számla keresés"));
    setSizeGripEnabled(true);

    auto* top = new QGridLayout;
    int row = 0;
    // Puts a caption into column 0 of the current row and makes it the buddy of the field. It does
    // not advance row, so each caller adds its field on the same row and increments row itself.
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        top->addWidget(l, row, 0);
    };
    Edit1 = new QLineEdit(this);
    label("Partner neve", Edit1);
    top->addWidget(Edit1, row++, 1, 1, 3);
    Edit2 = new QLineEdit(this);
    label("Számlaszám", Edit2);
    top->addWidget(Edit2, row++, 1, 1, 3);
    // Lays out a from/to pair as caption, from, a dash and to on one row in columns 1 to 3, then
    // moves to the next row.
    auto range = [&](const char* text, QWidget*& from, QWidget*& to) {
        label(text, from);
        top->addWidget(from, row, 1);
        top->addWidget(new QLabel(QStringLiteral("-"), this), row, 2);
        top->addWidget(to, row++, 3);
    };
    // Both editors start with a null QDate, so a bound left unfilled reaches the criteria as an
    // invalid date. The QWidget* copies exist because range takes QWidget*&, and a DateEdit*
    // lvalue cannot bind to that.
    auto dates = [&](const char* text, DateEdit*& from, DateEdit*& to) {
        from = new DateEdit(this);
        to = new DateEdit(this);
        from->setValue(QDate());
        to->setValue(QDate());
        QWidget* f = from;
        QWidget* t = to;
        range(text, f, t);
    };
    dates("Teljesítés dátuma", sztt, szti);
    dates("Számla kelte", szkt, szki);
    dates("Fizetési határidő", fht, fhi);
    dates("Könyvelés dátuma:", kdt, kdi);
    // Two-decimal float editors for the invoice total range, both starting at 0.
    auto amount = [this] {
        auto* e = new TNumEdit(this);
        e->setEditType(etFloat);
        e->Decimals = 2;
        e->SetValue(0);
        return e;
    };
    szvt = amount();
    szvi = amount();
    {
        QWidget* f = szvt;
        QWidget* t = szvi;
        range("Számla végösszege", f, t);
    }
    Mgj = new QLineEdit(this);
    Mgj->setMaxLength(50);
    label("Megjegyzés:", Mgj);
    top->addWidget(Mgj, row++, 1, 1, 3);
    // Checked by default, so a fresh search sets Criteria::openOnly unless the user unticks it.
    cb = new QCheckBox(QStringLiteral("Rendezetlen"), this);
    cb->setChecked(true);
    top->addWidget(cb, row++, 1, 1, 3);

    qryKereso = new Dataset(this);
    columns(qryKereso, {{"NEV", "Partner neve"}, {"SZAMLASZAM", "Számlaszám"},
                        {"SZLAKELT", "Kelt"}, {"SZLATELJ", "Telj.dat."}, {"FIZHAT", "Fiz.hat.id"},
                        {"BIZDATUM", "Könyv.dat"}, {"BRUTTOFT", "Számlavég"},
                        {"EGAL", "Hátralék"}, {"MGJ", "Megjegyzés"}});
    // These columns are fetched but not shown: PARTNERID is read by BitBtn3Click, and EV and
    // BIZSZAM key the items query in qryKeresoAfterScroll.
    for (const char* hidden : {"PARTNERID", "EV", "BIZSZAM"})
        qryKereso->setVisible(QString::fromLatin1(hidden), false);
    qryTetel = new Dataset(this);
    columns(qryTetel, {{"TETEL", "Poz"}, {"MGJ", "Megjegyzés"}, {"NETTOFT", "Nettó"},
                       {"AFAKULCS", "Adó%"}, {"AFAFT", "ÁFA"}, {"BRUTTOFT", "Bruttó"},
                       {"JOGCIM", "Jogcím"}});
    // Money columns in both grids get thousands separators and two decimals.
    for (Dataset* ds : {qryKereso, qryTetel})
        for (const char* f : {"BRUTTOFT", "EGAL", "NETTOFT", "AFAFT"})
            ds->setDisplayFormat(QString::fromLatin1(f), QStringLiteral(",0.00"));

    SMDBGrid1 = new TMTDBGrid(this);
    SMDBGrid1->setReadOnly(true);
    SMDBGrid1->setRowSelect(true);
    SMDBGrid1->setDataset(qryKereso);
    SMDBGrid2 = new TMTDBGrid(this);
    SMDBGrid2->setReadOnly(true);
    SMDBGrid2->setRowSelect(true);
    SMDBGrid2->setDataset(qryTetel);

    BitBtn1 = new QPushButton(QStringLiteral("Keress!"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Beállítások törlése"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Vissza"), this);
    // With auto-default off on all three buttons, Enter pressed in an edit field does not fire any
    // of them.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    // The hits grid gets twice the spare height of the items grid.
    lay->addWidget(SMDBGrid1, 2);
    lay->addWidget(SMDBGrid2, 1);
    lay->addLayout(buttons);
    resize(760, 620);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSzlaker::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSzlaker::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmSzlaker::BitBtn3Click);
    // Both signals lead to the same reload, so the items follow the hits after every search as
    // well as after every row change.
    connect(qryKereso, &Dataset::afterScroll, this, &TfrmSzlaker::qryKeresoAfterScroll);
    connect(qryKereso, &Dataset::afterOpen, this, &TfrmSzlaker::qryKeresoAfterScroll);
    new SearchDialogKeys(this, BitBtn3, false);
    // Resets the result fields and opens a first items query before any search has run.
    FormCreate();
}

TfrmSzlaker::~TfrmSzlaker() = default;

bool TfrmSzlaker::incoming() const
{
    // Only the exact text "BE" counts as incoming; any other value, empty included, searches
    // outgoing invoices.
    return SzlaIrany == QLatin1String("BE");
}

void TfrmSzlaker::FormCreate()
{
    Szamlaszam.clear();
    PartnerId = 0;
    QVariantList binds;
    // Opens the items grid with an incoming query whose condominium, year and number are all 0. A
    // database error here is only logged, so the dialog still opens.
    qryTetel->setSql(SzlaKeres::itemsSql(true, 0, 0, 0, &binds), binds);
    try {
        qryTetel->open();
    } catch (const DbError& e) {
        logDbError(e, this, "invoice items");
    }
}

void TfrmSzlaker::BitBtn1Click()
{
    // The criteria are read afresh on every search, empty texts and null dates included;
    // SzlaKeres::sql turns them into the conditions and binds.
    qryKereso->close();
    SzlaKeres::Criteria c;
    c.incoming = incoming();
    c.openOnly = cb->isChecked();
    c.partner = Edit1->text();
    c.szamlaszam = Edit2->text();
    c.teljTol = sztt->value();
    c.teljIg = szti->value();
    c.keltTol = szkt->value();
    c.keltIg = szki->value();
    c.fizTol = fht->value();
    c.fizIg = fhi->value();
    c.konyvTol = kdt->value();
    c.konyvIg = kdi->value();
    c.vegTol = szvt->Value();
    c.vegIg = szvi->Value();
    c.megj = Mgj->text();
    QVariantList binds;
    qryKereso->setSql(SzlaKeres::sql(AktThazId, c, &binds), binds);
    // A failed open is handled by tryDb and does not propagate. A successful open fires afterOpen,
    // which loads the items.
    tryDb(this, [&] { qryKereso->open(); });
}

void TfrmSzlaker::qryKeresoAfterScroll()
{
    // The items are closed first, so a closed or empty hit list leaves the lower grid empty
    // instead of showing the previous invoice's items.
    qryTetel->close();
    if (!qryKereso->isOpen() || qryKereso->isEmpty())
        return;
    QVariantList binds;
    // The current hit's EV and BIZSZAM, together with the direction and the condominium, select
    // its items.
    qryTetel->setSql(SzlaKeres::itemsSql(incoming(), AktThazId,
                                         qryKereso->value(QStringLiteral("EV")).toInt(),
                                         qryKereso->value(QStringLiteral("BIZSZAM")).toInt(),
                                         &binds),
                     binds);
    try {
        qryTetel->open();
    } catch (const DbError& e) {
        // On failure the error is logged under this method's name and the items stay closed.
        logDbError(e, this, "TfrmSzlaker::qryKeresoAfterScroll");
        qryTetel->close();
    }
}

void TfrmSzlaker::BitBtn2Click()
{
    // Clears the two texts and all eight dates to null. The amount editors and the checkbox keep
    // their values. Both grids are closed, so no stale hits or items remain.
    Edit1->clear();
    Edit2->clear();
    for (DateEdit* d : {sztt, szti, szkt, szki, fht, fhi, kdt, kdi})
        d->setValue(QDate());
    Mgj->clear();
    qryKereso->close();
    qryTetel->close();
}

void TfrmSzlaker::BitBtn3Click()
{
    // The result is the row under the hits cursor. With no open or non-empty hit list, the result
    // fields are cleared.
    if (qryKereso->isOpen() && !qryKereso->isEmpty()) {
        Szamlaszam = qryKereso->value(QStringLiteral("SZAMLASZAM")).toString();
        PartnerId = qryKereso->value(QStringLiteral("PARTNERID")).toInt();
    } else {
        Szamlaszam.clear();
        PartnerId = 0;
    }
    // accept() runs in both branches, so exec always returns Accepted; the caller tells a choice
    // from none by an empty Szamlaszam or a zero PartnerId.
    accept();
}

void TfrmSzlaker::reject()
{
    // Escape and the window's close button arrive here, and they take the same path as Vissza.
    BitBtn3Click();
}
