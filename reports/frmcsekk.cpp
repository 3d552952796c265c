/*
 * Three cheque dialogs share one caption, one type list and one button row. TfrmCsekkParam prints
 * one month's cheques or A4 statements for a payer circle. TfrmCsekkEgyedi prints for one unit and
 * resident, with editable fields. TfrmSokCsekk covers every month of a period or writes a CSV
 * file. Each print click builds a Csekk query from the current condominium (AktThazId) and the
 * dialog's choices, then either opens a Trepcsekka4 report over payer queries or fills a Dataset
 * for a cheque report, and ReportFrame::printSequence runs the print. Database errors from these
 * steps reach showDbError.
 */
#include "reports/frmcsekk.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/listexport.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/workdate.h"
#include "reports/csekk.h"
#include "reports/reportframe.h"
#include "reports/rptcsekk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

const QString kCaption = QStringLiteral("Csekk nyomtatás");
// The cheque types in the order every type RadioGroup shows them: index 2 is the A4 form that
// kTypeA4 names, and TfrmSokCsekk appends "Fájlba" as index 3.
const QStringList kTypes{QStringLiteral("Leporellós"), QStringLiteral("Egyedi"),
                         QStringLiteral("A4 lapon alul")};
constexpr int kTypeA4 = 2;

// Writes the new buttons through the out-parameters so the caller's members are set. Nyomtatás is
// the default button, so Enter prints. Vissza rejects the dialog, and the print click is left for
// the caller to connect.
QHBoxLayout* buttons(QDialog* d, QPushButton** print, QPushButton** back)
{
    *print = new QPushButton(QStringLiteral("Nyomtatás"), d);
    *back = new QPushButton(QStringLiteral("Vissza"), d);
    (*print)->setDefault(true);
    QObject::connect(*back, &QPushButton::clicked, d, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*print);
    row->addWidget(*back);
    return row;
}

// Buttons off while a job runs, on again however it ends.
class Busy
{
public:
    Busy(QPushButton* a, QPushButton* b) : m_a(a), m_b(b)
    {
        m_a->setEnabled(false);
        m_b->setEnabled(false);
    }
    // The destructor re-enables both buttons, so an early return or a DbError thrown inside a
    // print click still restores them; both pointers must outlive the Busy object.
    ~Busy()
    {
        m_a->setEnabled(true);
        m_b->setEnabled(true);
    }

private:
    QPushButton* m_a;
    QPushButton* m_b;
};

// Every button of the group goes to the same slot, which then reads the group's itemIndex to learn
// which one was clicked; the signal is clicked, not toggled.
template <class W> void connectClicks(RadioGroup* g, W* target, void (W::*slot)())
{
    for (int i = 0; i < g->count(); ++i)
        QObject::connect(g->button(i), &QAbstractButton::clicked, target, slot);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfrmCsekkParam::TfrmCsekkParam(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCsekkParam"));
    setWindowTitle(kCaption);
    // The indexes of rg1 and RGRendezes are static_cast straight to Csekk::Kor and Csekk::Rendezes
    // in BitBtn1Click, so this item order has to match those enums' values.
    rg1 = new RadioGroup({QStringLiteral("Csak csekkeseknek"), QStringLiteral("Csak utalásosoknak"),
                          QStringLiteral("Mindenkinek")},
                         1, this);
    rg1->setItemIndex(0);
    rg1Box = rg1->boxed(QStringLiteral(" Nyomtatási kör "));
    rg2 = new RadioGroup(kTypes, 1, this);
    rg2->setItemIndex(0);
    rg2Box = rg2->boxed(QStringLiteral(" Csekk típus "));
    RGRendezes = new RadioGroup({QStringLiteral("Név szerint"), QStringLiteral("Cím szerint"),
                                 QStringLiteral("Albetétszám szerint")},
                                1, this);
    RGRendezes->setItemIndex(0);
    RGRendezesBox = RGRendezes->boxed(QStringLiteral("Adatok rendezése"));
    ChBOsszegnelkul = new QCheckBox(QStringLiteral("Összeg nélkül"), this);
    // Shown in the place of the type box while "Csak utalásosoknak" is chosen.
    LabelA4 = new QLabel(QStringLiteral("Elszámolás csekk nélkül (A4)"), this);
    LabelA4->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(rg1Box);
    top->addWidget(rg2Box);
    top->addWidget(LabelA4);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(RGRendezesBox);
    l->addWidget(ChBOsszegnelkul);
    l->addLayout(buttons(this, &BitBtn1, &BitBtn2));

    connectClicks(rg1, this, &TfrmCsekkParam::rg1Click);
    connectClicks(rg2, this, &TfrmCsekkParam::rg2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCsekkParam::BitBtn1Click);
}

TfrmCsekkParam::~TfrmCsekkParam() = default;

// Choosing transfer payers (index 1) forces the A4 type and hides the type box. The visible type
// is saved first; the isHidden test stops a second click on that item from saving the forced A4
// index over it. The amount-less box is cleared and disabled, as rg2Click does for A4.
void TfrmCsekkParam::rg1Click()
{
    if (rg1->itemIndex() == 1) {
        if (!rg2Box->isHidden())
            m_rememberedType = rg2->itemIndex();
        rg2->setItemIndex(kTypeA4);
        rg2Box->hide();
        LabelA4->show();
        ChBOsszegnelkul->setChecked(false);
        ChBOsszegnelkul->setEnabled(false);
        return;
    }
    // Leaving the transfer circle restores the saved type, except that an unsaved value (-1) or a
    // saved A4 falls back to "Leporellós": saved 1 restores "Egyedi", saved 2 gives 0.
    if (rg2Box->isHidden()) {
        rg2->setItemIndex(m_rememberedType < 0 || m_rememberedType == kTypeA4 ? 0
                                                                               : m_rememberedType);
        rg2Box->show();
    }
    LabelA4->hide();
    // Re-enables ChBOsszegnelkul unless the restored type is A4, undoing the disabling done for
    // the transfer circle.
    rg2Click();
}

// The amount-less option only goes with the non-A4 types: A4 unticks and disables it, and any
// other type enables it again.
void TfrmCsekkParam::rg2Click()
{
    const bool a4 = rg2->itemIndex() == kTypeA4;
    if (a4)
        ChBOsszegnelkul->setChecked(false);
    ChBOsszegnelkul->setEnabled(!a4);
}

void TfrmCsekkParam::BitBtn1Click()
{
    Busy busy(BitBtn1, BitBtn2);
    // A negative itemIndex (nothing chosen) is clamped to 0, i.e. cheque payers and name order.
    const auto kor = static_cast<Csekk::Kor>(std::max(rg1->itemIndex(), 0));
    const auto rend = static_cast<Csekk::Rendezes>(std::max(RGRendezes->itemIndex(), 0));
    // One payer query of the month serves both paths: the A4 report takes it as the payer list of
    // its single month Tho, and the cheque path runs it directly.
    const Csekk::Query q = Csekk::paramQuery(AktThazId, Tho, kor, rend);
    try {
        if (rg2->itemIndex() == kTypeA4) {
            Trepcsekka4 r;
            r.open(AktThazId, {Tho}, {q});
            // The cheque block of the A4 sheet is printed for every circle except the transfer
            // payers.
            r.setChequeBlock(kor != Csekk::Kor::Utalasos);
            ReportFrame::printSequence(r, this);
            return;
        }
        Dataset rows;
        rows.setSql(q.sql, q.params);
        // Adds Csekk's derived fields to the payer rows, giving it the amount column ELOIRTFT, the
        // three key columns and the month column THO; this is called ahead of open().
        Csekk::addDerivedFields(rows, QStringLiteral("ELOIRTFT"),
                                {QStringLiteral("THAZID"), QStringLiteral("ALBID"),
                                 QStringLiteral("LAKOID")},
                                QStringLiteral("THO"));
        rows.open();
        // The report gets a pointer to this local dataset, which is destroyed when the method
        // returns.
        Trepcsekk r(&rows);
        r.setBlank(ChBOsszegnelkul->isChecked());
        ReportFrame::printSequence(r, this);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

// ---------------------------------------------------------------------------------------------

TfrmCsekkEgyedi::TfrmCsekkEgyedi(QWidget* parent) : QDialog(parent), Query(new Dataset(this))
{
    setObjectName(QStringLiteral("frmCsekkEgyedi"));
    setWindowTitle(kCaption);
    // The type index is still compared with kTypeA4 in BitBtn1Click, so this group keeps the
    // shared order.
    rg2 = new RadioGroup(kTypes, 3, this);
    rg2->setItemIndex(0);
    QGroupBox* typeBox = rg2->boxed(QStringLiteral(" Csekk típus "));

    auto* data = new QGroupBox(QStringLiteral(" Adatok "), this);
    auto* form = new QFormLayout(data);
    // The amount edit is set to integers; each edit re-renders the words in Betuvel through
    // OSSZEGChange.
    OSSZEG = new TNumEdit(data);
    OSSZEG->setEditType(etInteger);
    Edit1 = new QLineEdit(data);
    Edit2 = new QLineEdit(data);
    Edit3 = new QLineEdit(data);
    // The address is composed from the database row in FormActivate. The printed cheque takes
    // city, street and postcode straight from Query, not from this field.
    Edit3->setReadOnly(true);
    Betuvel = new QLabel(data);
    form->addRow(QStringLiteral("Összeg:"), OSSZEG);
    form->addRow(QString(), Betuvel);
    form->addRow(QStringLiteral("Befizetés jogcíme:"), Edit1);
    form->addRow(QStringLiteral("Lakó neve"), Edit2);
    form->addRow(QStringLiteral("Lakó címe"), Edit3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(typeBox);
    l->addWidget(data);
    l->addLayout(buttons(this, &BitBtn1, &BitBtn2));

    connect(OSSZEG, &QLineEdit::textChanged, this, &TfrmCsekkEgyedi::OSSZEGChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCsekkEgyedi::BitBtn1Click);
}

TfrmCsekkEgyedi::~TfrmCsekkEgyedi() = default;

void TfrmCsekkEgyedi::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Filled once: coming back from the print dialog or the preview keeps the corrections.
    if (!m_filled) {
        m_filled = true;
        // m_filled is set before the read, so a failed query is not retried on later shows.
        FormActivate();
    }
}

// Reads the payer row of the unit, resident and month that the caller set (AlbId, LakoId, Tho)
// into Query, then copies amount, name and address into the fields. When tryDb returns false the
// fields are left as they are.
void TfrmCsekkEgyedi::FormActivate()
{
    const Csekk::Query q = Csekk::egyediQuery(AktThazId, AlbId, LakoId, Tho);
    if (!tryDb(this, [&] {
            Query->setSql(q.sql, q.params);
            Query->open();
        }))
        return;
    // Trailing spaces are trimmed so the joined address has no gaps between its parts.
    const auto text = [this](const char* f) {
        return TrimRightSpaces(Query->value(QString::fromLatin1(f)).toString());
    };
    // Rounded to whole units to fit the integer edit: 12345.6 becomes 12346.
    OSSZEG->setText(QString::number(qRound64(Query->value(QStringLiteral("ELOIRTFT")).toDouble())));
    Edit2->setText(text("NEV"));
    Edit3->setText(text("IRSZ") + QLatin1Char(' ') + text("VAROS") + QLatin1Char(' ') +
                   text("CIM"));
    // The payment title starts as the month string Tho.
    Edit1->setText(Tho);
    OSSZEGChange();
}

void TfrmCsekkEgyedi::OSSZEGChange()
{
    Betuvel->setText(Csekk::amountWords(OSSZEG->text().toDouble()));
}

void TfrmCsekkEgyedi::BitBtn1Click()
{
    // An empty amount stops the print before the buttons are disabled, and focus goes back to the
    // field.
    if (OSSZEG->text().trimmed().isEmpty()) {
        Dialogs::error(this, QStringLiteral("Az összeg nem lehet üres!"));
        OSSZEG->setFocus();
        return;
    }
    Busy busy(BitBtn1, BitBtn2);
    try {
        // The A4 statement reads the database again for the unit, resident and month, taking only
        // the name and address from the form.
        if (rg2->itemIndex() == kTypeA4) {
            Trepcsekkea4 r(Edit2->text(), Edit3->text());
            r.open(AktThazId, AlbId, LakoId, Tho);
            ReportFrame::printSequence(r, this);
            return;
        }
        // The cheque uses the edited amount, its words, the title and the name, but city, street
        // and postcode come from the loaded Query row.
        const auto text = [this](const char* f) {
            return TrimRightSpaces(Query->value(QString::fromLatin1(f)).toString());
        };
        Trepcsekke r({OSSZEG->text(), Betuvel->text(), Edit1->text(), Edit2->text(),
                      text("VAROS"), text("CIM"), text("IRSZ")});
        ReportFrame::printSequence(r, this);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

// ---------------------------------------------------------------------------------------------

TfrmSokCsekk::TfrmSokCsekk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSokCsekk"));
    setWindowTitle(kCaption);
    // The period defaults to 1 January through 31 December of the working date's year.
    const int year = WorkDate::today().year();
    const auto dateEdit = [this](const QDate& d) { return new DateEdit(d, this); };
    tol = dateEdit(QDate(year, 1, 1));
    ig = dateEdit(QDate(year, 12, 31));
    // Only two circles here: BitBtn1Click maps index 1 to Kor::Mindenki and anything else to
    // Kor::Csekkes, without a cast.
    rg1 = new RadioGroup({QStringLiteral("Csak csekkeseknek"), QStringLiteral("Mindenkinek")}, 1,
                         this);
    rg1->setItemIndex(0);
    // The shared type list plus "Fájlba" at index 3, which writes CSV instead of printing.
    rg2 = new RadioGroup(kTypes + QStringList{QStringLiteral("Fájlba")}, 1, this);
    rg2->setItemIndex(0);
    ChBOsszegnelkul = new QCheckBox(QStringLiteral("Összeg nélkül"), this);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    period->addWidget(tol);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(ig);
    auto* groups = new QHBoxLayout;
    groups->addWidget(rg1->boxed(QStringLiteral(" Nyomtatásai kör ")));
    groups->addWidget(rg2->boxed(QStringLiteral(" Csekk típus ")));
    auto* l = new QVBoxLayout(this);
    l->addLayout(period);
    l->addLayout(groups);
    l->addWidget(ChBOsszegnelkul);
    l->addLayout(buttons(this, &BitBtn1, &BitBtn2));

    connectClicks(rg1, this, &TfrmSokCsekk::rg1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSokCsekk::BitBtn1Click);
}

TfrmSokCsekk::~TfrmSokCsekk() = default;

// The amount-less option is shown only for cheque payers (index 0). Every circle change unticks
// it, so a hidden box is never left ticked.
void TfrmSokCsekk::rg1Click()
{
    ChBOsszegnelkul->setChecked(false);
    ChBOsszegnelkul->setVisible(rg1->itemIndex() == 0);
}

void TfrmSokCsekk::BitBtn1Click()
{
    // Csekk::months turns the date range into month strings; an empty list rejects the period
    // before any work.
    const QStringList months = Csekk::months(tol->date(), ig->date());
    if (months.isEmpty()) {
        Dialogs::error(this, QStringLiteral("Az időszak megadása nem jó!"));
        return;
    }
    Busy busy(BitBtn1, BitBtn2);
    const Csekk::Kor kor = rg1->itemIndex() == 1 ? Csekk::Kor::Mindenki : Csekk::Kor::Csekkes;
    try {
        if (rg2->itemIndex() == kTypeA4) {
            printA4(months);
            return;
        }
        const QDate today = WorkDate::today();
        const Csekk::Query q = Csekk::sokQuery(
            AktThazId, months, kor, ChBOsszegnelkul->isChecked(),
            QString::number(today.year() * 100 + today.month()));
        Dataset rows;
        rows.setSql(q.sql, q.params);
        // This is the same derived-field step as the one-month dialog, but it uses this query's
        // OSSZEG amount and the THAZ_ID/ALB_ID key names, and it passes no month column.
        Csekk::addDerivedFields(rows, QStringLiteral("OSSZEG"),
                                {QStringLiteral("THAZ_ID"), QStringLiteral("ALB_ID"),
                                 QStringLiteral("LAKOID")});
        rows.open();
        // Sorting after open orders the rows handed to both the file export and the report.
        rows.setSort(QStringLiteral("NEV"));
        if (rg2->itemIndex() == 3) {
            Dataset file;
            // Builds a separate dataset for the file from the cheque rows, then writes it as CSV.
            Csekk::fillFileRows(rows, file);
            ListExport::ListaCSVbe(this, file, false);
            return;
        }
        Trepcsekksok r(&rows);
        r.setBlank(ChBOsszegnelkul->isChecked());
        ReportFrame::printSequence(r, this);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

// The statements of every month of the period, each month's payers as the one-month dialog
// picks them with this dialog's payer circle.
void TfrmSokCsekk::printA4(const QStringList& months)
{
    const Csekk::Kor kor = rg1->itemIndex() == 1 ? Csekk::Kor::Mindenki : Csekk::Kor::Csekkes;
    QList<Csekk::Query> payers;
    // Builds one payer query per month, always in name order. The months and the queries reach
    // Trepcsekka4 as parallel lists, index for index. No setChequeBlock call is made here.
    for (const QString& m : months)
        payers << Csekk::paramQuery(AktThazId, m, kor, Csekk::Rendezes::Nev);
    Trepcsekka4 r;
    r.open(AktThazId, months, payers);
    ReportFrame::printSequence(r, this);
}

void registerCsekkCommands()
{
    // Only the period dialog is registered under a menu command here.
    CommandTable::registerWindow<TfrmSokCsekk>(QStringLiteral("Csekknyomtats1"));
}
