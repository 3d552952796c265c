/*
 * A parameter dialog for the unit list. The constructor builds the controls and layouts, and
 * FormCreate fills the four lookup combos from their tables. conditions() collects every control
 * into an AlblistConditions, and the OK button turns those into a query for the current
 * condominium with AlblistFilter. It then previews TrptAlblist and closes the dialog with accept
 * only when the preview was reached.
 */
#include "reports/frmalblistprm.h"

#include "core/aktctx.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "reports/reportframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A whole-number range bound: a typed point stands for the decimal separator of any locale,
// the value is shown without decimals.
class RangeEdit : public TNumEdit
{
public:
    using TNumEdit::TNumEdit;

protected:
    // A key whose text is "." is resent as the locale's decimal separator. On a comma locale,
    // typing "." therefore enters ",". Every other key passes through unchanged.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->text() != QLatin1String(".")) {
            TNumEdit::keyPressEvent(e);
            return;
        }
        QKeyEvent sep(e->type(), Qt::Key_unknown, e->modifiers(), QLocale().decimalPoint());
        TNumEdit::keyPressEvent(&sep);
    }
};

// A float edit shown with 0 decimals, starting at 0. A positive maxDigits caps the typed length: 2
// allows up to 99, 6 up to 999999. With 0, the length is left as it is.
TNumEdit* rangeEdit(QWidget* parent, int maxDigits = 0)
{
    auto* ed = new RangeEdit(parent);
    ed->setEditType(etFloat);
    ed->Decimals = 0;
    ed->SetValue(0);
    if (maxDigits > 0)
        ed->setMaxLength(maxDigits);
    ed->setFixedWidth(70);
    return ed;
}

// With no selection (index -1, as FormCreate leaves every combo), the result is an empty Choice;
// otherwise it is the item's ID data and its text.
AlblistConditions::Choice choice(const QComboBox* c)
{
    if (c->currentIndex() < 0)
        return {};
    return {c->currentData(), c->currentText()};
}

// Each bound keeps both its numeric value and its text as typed.
AlblistConditions::Range range(const TNumEdit* from, const TNumEdit* to)
{
    return {{from->GetValue(), from->text()}, {to->GetValue(), to->text()}};
}

} // namespace

TfrmAlblistprm::TfrmAlblistprm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Albetét lista"));
    resize(510, 366);

    // Index 2, "Mindegy", is selected at start; index 3 plays the same role for AlbInfo_BEFTIP.
    vo = new RadioGroup({QStringLiteral("Igen"), QStringLiteral("Nem"), QStringLiteral("Mindegy")},
                        3, this);
    vo->setItemIndex(2);
    albjel = new QComboBox(this);
    albtulv = new QComboBox(this);
    albkomf = new QComboBox(this);
    albktgh = new QComboBox(this);
    AlbInfo_BEFTIP = new RadioGroup({QStringLiteral("&Csekk"), QStringLiteral("&Utalás"),
                                     QStringLiteral("&Pénztár"), QStringLiteral("&Mindegy")},
                                    4, this);
    AlbInfo_BEFTIP->setItemIndex(3);
    g = new QCheckBox(QStringLiteral("Garázs"), this);
    t = new QCheckBox(QStringLiteral("Terasz"), this);
    e = new QCheckBox(QStringLiteral("Erkély"), this);
    l = new QCheckBox(QStringLiteral("Tároló"), this);
    b = new QCheckBox(QStringLiteral("Gépkocsibeálló"), this);
    tulht = rangeEdit(this);
    tulhi = rangeEdit(this);
    tert = rangeEdit(this);
    terig = rangeEdit(this);
    laktol = rangeEdit(this, 2);
    lakig = rangeEdit(this, 2);
    legtol = rangeEdit(this, 6);
    legig = rangeEdit(this, 6);
    sztol = rangeEdit(this, 2);
    szig = rangeEdit(this, 2);
    rend = new QComboBox(this);
    rend2 = new QComboBox(this);
    rend->addItems(AlblistFilter::sortItems());
    rend2->addItems(AlblistFilter::sortItems());
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    BitBtn1->setDefault(true);

    // Only the ownership-share bounds report an invalid value with an error box.
    for (TNumEdit* ed : {tulht, tulhi})
        connect(ed, &TNumEdit::OnInvalidValue, this,
                [this] { Dialogs::error(this, QStringLiteral("Rossz értékadás!")); });

    auto* lookups = new QGridLayout;
    const std::pair<const char*, QComboBox*> combos[] = {{"Jellege", albjel},
                                                         {"Tulajdoni jogviszony", albtulv},
                                                         {"Komfort fokozat:", albkomf},
                                                         {"Költséghely:", albktgh}};
    int row = 0;
    // row++ advances only after the combo is placed on the label's row.
    for (const auto& [caption, combo] : combos) {
        lookups->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        lookups->addWidget(combo, row++, 1);
        combo->setMinimumWidth(200);
    }

    auto* premises = new QHBoxLayout;
    for (QCheckBox* c : {g, t, e, l, b})
        premises->addWidget(c);

    auto* ranges = new QGridLayout;
    const std::tuple<const char*, TNumEdit*, TNumEdit*> rows[] = {
        {"Tulajdoni hányad:", tulht, tulhi}, {"Terület (m2):", tert, terig},
        {"Lakók száma:", laktol, lakig},     {"Légköbméter:", legtol, legig},
        {"Szoba, félszoba", sztol, szig}};
    row = 0;
    for (const auto& [caption, from, to] : rows) {
        ranges->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        ranges->addWidget(from, row, 1);
        ranges->addWidget(new QLabel(QStringLiteral("-"), this), row, 2);
        ranges->addWidget(to, row++, 3);
    }

    auto* sortBox = new QGroupBox(QStringLiteral("Rendezetteség"), this);
    auto* sortLay = new QVBoxLayout(sortBox);
    sortLay->addWidget(rend);
    sortLay->addWidget(rend2);
    sortLay->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addLayout(ranges);
    middle->addWidget(sortBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* main = new QVBoxLayout(this);
    main->addWidget(vo->boxed(QStringLiteral("Vízórás")));
    main->addLayout(lookups);
    main->addWidget(AlbInfo_BEFTIP->boxed(QStringLiteral(" Jellemző &befizetés típusa ")));
    main->addLayout(premises);
    main->addLayout(middle);
    main->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAlblistprm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfrmAlblistprm::FormCreate()
{
    rend->setCurrentIndex(0);
    // The second sort key starts unselected, so conditions() reports -1 for it until the user
    // picks one.
    rend2->setCurrentIndex(-1);
    const std::pair<QComboBox*, const char*> lists[] = {
        {albjel, "select NEV, ID from ALB_JELLEG"},
        {albtulv, "select ID, NEV from TUL_VISZONY"},
        {albkomf, "select ID, NEV from KOMF_FOK"},
        {albktgh, "select ID, Nev || ' (' || Kod || ')' AS NEV_KOD From KTGH Order By Nev"}};
    tryDb(this, [&] {
        for (const auto& [combo, sql] : lists) {
            Dataset ds;
            ds.setSql(QString::fromLatin1(sql));
            ds.open();
            // Only the KTGH query names its display column NEV_KOD; the others use NEV. Columns
            // are read by name, so their order in the select does not matter.
            const QString shown = ds.fieldNames().contains(QStringLiteral("NEV_KOD"))
                                      ? QStringLiteral("NEV_KOD")
                                      : QStringLiteral("NEV");
            // The ID is stored as item data, and choice() reads it back as the condition value.
            for (int r = 0; r < ds.rowCount(); ++r)
                combo->addItem(ds.value(r, shown).toString(), ds.value(r, QStringLiteral("ID")));
            combo->setCurrentIndex(-1);
        }
    });
}

AlblistConditions TfrmAlblistprm::conditions() const
{
    AlblistConditions c;
    // When no button is selected, the "Mindegy" index is used: 2 here and 3 for the payment type.
    c.vizoras = vo->itemIndex() < 0 ? 2 : vo->itemIndex();
    c.jelleg = choice(albjel);
    c.tulv = choice(albtulv);
    c.komf = choice(albkomf);
    c.ktgh = choice(albktgh);
    c.beftip = AlbInfo_BEFTIP->itemIndex() < 0 ? 3 : AlbInfo_BEFTIP->itemIndex();
    c.garazs = g->isChecked();
    c.terasz = t->isChecked();
    c.erkely = e->isChecked();
    c.tarolo = l->isChecked();
    c.gkbeallo = b->isChecked();
    c.tulHanyad = range(tulht, tulhi);
    c.terulet = range(tert, terig);
    c.lakok = range(laktol, lakig);
    c.legm3 = range(legtol, legig);
    c.szoba = range(sztol, szig);
    c.rend = rend->currentIndex();
    c.rend2 = rend2->currentIndex();
    return c;
}

void TfrmAlblistprm::BitBtn1Click()
{
    // The query is built from the controls before the job starts, for the condominium of
    // AktThazId.
    const AlblistQuery q = AlblistFilter::build(AktThazId, conditions());
    // It stays false unless the preview line was reached. When it stays false, the dialog remains
    // open for another try.
    bool shown = false;
    ReportFrame::runListJob(this, [&](ListJobGuard& guard) {
        TrptAlblist rpt;
        rpt.open(q);
        guard.beforeDialog();
        ReportFrame::previewReport(rpt, this);
        shown = true;
    });
    if (shown)
        accept();
}
