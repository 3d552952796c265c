/*
 * Builds and runs the invoice-list parameter dialog. The constructor lays out the direction
 * radios, the partner combo and two radio groups (kind of period and order), chains the tab order,
 * sets default dates and hides the controls its variant does not use. reopenPartners fills the
 * partner combo from PARTNEREK on every show and on each direction click, filtered by TIPUS and
 * keeping the earlier choice when it is still listed. OK sets ResultCode to 0, otherwise it stays
 * 2. The event filter warns when focus leaves the watched radio group with no item chosen.
 */
#include "reports/frmidoszla.h"

#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/workdate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Base query: reopenPartners appends " Where " and a TIPUS condition to it.
const QString kAllPartners = QStringLiteral("Select * From PARTNEREK");

} // namespace

// The public constructor builds the single-condominium variant.
TFrmIdoszla::TFrmIdoszla(QWidget* parent) : TFrmIdoszla(parent, Variant::Condominium) {}

TFrmIdoszla::TFrmIdoszla(QWidget* parent, Variant v)
    : PeriodDialog(parent, QStringLiteral("Számlák adatai"), Check::None, true),
      kszla(new QRadioButton(QStringLiteral("Kimenő számlák"), this)),
      bszla(new QRadioButton(QStringLiteral("Beérkezett számlák"), this)),
      BnkCap(new QLabel(QStringLiteral("Partner"), this)), Cust(new QComboBox(this)),
      Nyitott(new QCheckBox(QStringLiteral("Csak a nyitott számlák"), this)), m_variant(v),
      m_partners(std::make_unique<Dataset>())
{
    Label1->setText(QStringLiteral("Mikortól kéri:"));
    Label2->setText(QStringLiteral("Meddig kéri:"));
    Label3->hide();

    auto* dir = new QHBoxLayout;
    dir->addWidget(kszla);
    dir->addWidget(bszla);
    dir->addStretch();
    extras()->addLayout(dir);
    auto* form = new QFormLayout;
    form->addRow(BnkCap, Cust);
    Cust->setMinimumWidth(300);
    extras()->addLayout(form);
    // radioGroup stores the new button group in m_idosz through its reference parameter; button
    // ids follow item order, 0 to 3.
    idosz = radioGroup(QStringLiteral(" Időszak típusa "),
                       {QStringLiteral("Teljesítés dátuma "), QStringLiteral("Számla kelte "),
                        QStringLiteral("Fizetési határidő "), QStringLiteral("Könyvelés dátuma")},
                       m_idosz);
    extras()->addWidget(idosz);
    extras()->addWidget(Nyitott);
    szlsrt = radioGroup(QStringLiteral("Rendezettség"),
                        {QStringLiteral("Sorszám szerint"), QStringLiteral("Számla kelte szerint"),
                         QStringLiteral("Teljesítés dátuma szerint"),
                         QStringLiteral("Fizetési határidő szerint")},
                        m_szlsrt);
    extras()->addWidget(szlsrt);
    // Both groups start on their first item, so idoszIndex and szlsrtIndex read 0 until the user
    // changes them.
    setIdoszIndex(0);
    setSzlsrtIndex(0);

    // Direction first, then partner, kind of period, dates and the rest.
    QList<QWidget*> order{kszla, bszla, Cust};
    for (QAbstractButton* b : m_idosz->buttons())
        order << b;
    order << Datefrom << Dateto << Nyitott;
    for (QAbstractButton* b : m_szlsrt->buttons())
        order << b;
    order << OKbtn << Cancelbtn;
    // Links each widget to the next; group buttons were appended in id order, so tabbing walks
    // each group item by item.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // clicked is not emitted by setChecked, so checking bszla below does not reload partners;
    // showEvent does that.
    connect(kszla, &QRadioButton::clicked, this, &TFrmIdoszla::kszlaClick);
    connect(bszla, &QRadioButton::clicked, this, &TFrmIdoszla::bszlaClick);

    const QDate today = WorkDate::today();
    // The period runs from 1 January of the working date's year up to the working date itself.
    Datefrom->setDate(QDate(today.year(), 1, 1));
    Dateto->setDate(today);
    // The condominium variant hides the start date and the order group and starts on incoming
    // invoices; the other variant hides only the order group.
    if (v == Variant::Condominium) {
        Label1->hide();
        Datefrom->hide();
        szlsrt->hide();
        bszla->setChecked(true);
    } else {
        szlsrt->hide();
    }
    // 2 means cancelled; only OKbtnClick changes it.
    ResultCode = 2;
}

TFrmIdoszla::~TFrmIdoszla() = default;

QGroupBox* TFrmIdoszla::radioGroup(const QString& title, const QStringList& items,
                                   QButtonGroup*& g)
{
    // Items go two per row: item i sits at row i/2, column i%2, so four items form a 2x2 grid.
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    g = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        g->addButton(b, i);
        grid->addWidget(b, i / 2, i % 2);
    }
    return box;
}

QVariant TFrmIdoszla::custKey() const
{
    return Cust->currentIndex() < 0 ? QVariant() : Cust->currentData();
}

int TFrmIdoszla::idoszIndex() const
{
    // checkedId is -1 when no button is checked.
    return m_idosz->checkedId();
}

int TFrmIdoszla::szlsrtIndex() const
{
    return m_szlsrt->checkedId();
}

QString TFrmIdoszla::szlsrtText() const
{
    QAbstractButton* b = m_szlsrt->checkedButton();
    return b ? b->text() : QString();
}

void TFrmIdoszla::setIdoszIndex(int i)
{
    RadioGroup::setCheckedId(m_idosz, i);
}

void TFrmIdoszla::setSzlsrtIndex(int i)
{
    RadioGroup::setCheckedId(m_szlsrt, i);
}

QVariantList TFrmIdoszla::partnerIds() const
{
    QVariantList ids;
    // Reads the combo rather than the dataset, so the result reflects the current filter and sort.
    for (int i = 0; i < Cust->count(); ++i)
        ids << Cust->itemData(i);
    return ids;
}

void TFrmIdoszla::reopenPartners(const QString& where)
{
    // The chosen partner's ID is kept so the selection survives a change of filter.
    const QVariant keep = custKey();
    // Clearing before the query leaves the combo empty if the query fails inside tryDb.
    Cust->clear();
    tryDb(this, [&] {
        m_partners->close();
        m_partners->setSql(where.isEmpty() ? kAllPartners
                                           : kAllPartners + QStringLiteral(" Where ") + where);
        m_partners->open();
        // Sorting by NEV before the rows are copied gives the combo its alphabetical order.
        m_partners->setSort(QStringLiteral("NEV"));
        for (int r = 0; r < m_partners->rowCount(); ++r)
            Cust->addItem(m_partners->value(r, QStringLiteral("NEV")).toString(),
                          m_partners->value(r, QStringLiteral("ID")));
    });
    // When the kept partner is missing from the new list, findData gives -1 and nothing is chosen;
    // with no earlier choice the combo also starts empty.
    Cust->setCurrentIndex(keep.isNull() ? -1 : Cust->findData(keep));
}

void TFrmIdoszla::OKbtnClick()
{
    // The caller reads ResultCode, so 0 marks acceptance.
    ResultCode = 0;
    accept();
}

void TFrmIdoszla::kszlaClick()
{
    // Outgoing invoices offer partners with TIPUS 1 or 2, so type 2 appears for both directions.
    reopenPartners(kszla->isChecked() ? QStringLiteral("Tipus in (1,2)") : QString());
}

void TFrmIdoszla::bszlaClick()
{
    // Incoming invoices offer partners with TIPUS 0 or 2.
    reopenPartners(bszla->isChecked() ? QStringLiteral("Tipus in (0,2)") : QString());
}

void TFrmIdoszla::FormActivate()
{
    // The base activation always starts from the unfiltered partner list.
    reopenPartners(QString());
}

void TFrmIdoszla::showEvent(QShowEvent* e)
{
    PeriodDialog::showEvent(e);
    // Runs on every show, after the base handling, so the list is reloaded each time.
    FormActivate();
}

void TFrmIdoszla::done(int r)
{
    // The partner dataset is closed whichever way the dialog ends.
    m_partners->close();
    PeriodDialog::done(r);
}

void TFrmIdoszla::szlsrtExit()
{
    if (m_szlsrt->checkedId() >= 0)
        return;
    Dialogs::info(this, QStringLiteral("Válassza ki a rendezettséget!"));
    // Focus returns to the group's first button so the user stays in it until an item is chosen.
    if (!m_szlsrt->buttons().isEmpty())
        m_szlsrt->buttons().first()->setFocus();
}

void TFrmIdoszla::idoszExit()
{
    if (m_idosz->checkedId() >= 0)
        return;
    Dialogs::info(this, QStringLiteral("Válassza ki a időszak típust!"));
    if (!m_idosz->buttons().isEmpty())
        m_idosz->buttons().first()->setFocus();
}

bool TFrmIdoszla::eventFilter(QObject* o, QEvent* e)
{
    // Reacts only when a widget loses focus while the dialog is visible.
    if (e->type() == QEvent::FocusOut && isVisible() && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        QWidget* next = QApplication::focusWidget();
        // The watched group is the order group for the condominium variant and the period-kind
        // group otherwise. Leaving means focus moves to another widget of this dialog outside that
        // group, and a move to Cancel never counts, so cancelling is never blocked.
        const bool leaves = [&](QGroupBox* box) {
            return box->isAncestorOf(w) && next && next->window() == this
                   && !box->isAncestorOf(next) && next != Cancelbtn;
        }(m_variant == Variant::Condominium ? szlsrt : idosz);
        if (leaves) {
            // The order check also needs the order group shown, and the constructor hides it.
            if (m_variant == Variant::Condominium && !szlsrt->isHidden())
                szlsrtExit();
            else if (m_variant == Variant::AllCondominiums)
                idoszExit();
        }
    }
    // The event always goes on to the base filter; the warning does not consume it.
    return PeriodDialog::eventFilter(o, e);
}

TfrmIdoszla2::TfrmIdoszla2(QWidget* parent) : TFrmIdoszla(parent, Variant::AllCondominiums) {}

void TfrmIdoszla2::FormActivate()
{
    // Every activation resets to incoming invoices and loads partners with TIPUS 0 or 2, instead
    // of the base's unfiltered list.
    kszla->setChecked(false);
    bszla->setChecked(true);
    bszlaClick();
}
