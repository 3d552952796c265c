/*
 * Shows, in a modeless dialog, the charge rules of one unit and resident valid on a day, with
 * their sum, for a bank or cash item dialog. ShowUnitCharges fills qryEloir, the caption and the
 * sum, then widens the columns. showFor records the caller under its tag, moves the pop-up into
 * the caller's window and watches that window. Every hide, whether by the user, by detach or by
 * the owner hiding, reaches hideEvent and emits closed with the current tag, so CallerTag must
 * change only after detach.
 */
#include "register/frmfelugro.h"

#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"
#include "register/unitcharges.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Also passed to every setParent call, since reparenting without flags would drop the dialog type
// and the close button hint.
constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint;

// A null total gives an empty field rather than a formatted zero.
QString amountText(const QVariant& v)
{
    if (v.isNull())
        return {};
    return NumberFormat::format(NumberFormat::Kind::Amount, v.toDouble());
}

// The design's widths, widened where a title or a value needs more.
constexpr int kDesignWidths[] = {29, 253, 74, 75, 75};
constexpr QSize kDesignSize(555, 187);

} // namespace

TfrmFelugro::TfrmFelugro(QWidget* parent) : QDialog(parent, kFlags)
{
    qryEloir = new Dataset(this);
    qryEloir->setKeyField(QStringLiteral("ID"));
    const QList<QPair<const char*, const char*>> columns = {{"PRIORITY", "Prior."},
                                                            {"ELOIR_NEV", "Előírás jogcím"},
                                                            {"OSSZEG", "Összeg"},
                                                            {"TOL", "Dátumtól"},
                                                            {"IG", "Dátumig"}};
    QStringList order;
    for (const auto& [field, title] : columns) {
        qryEloir->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(title));
        order << QString::fromLatin1(field);
    }
    qryEloir->setColumnOrder(order);
    // Keys and helper fields stay loaded but are not shown; only the five ordered columns appear.
    for (const char* hidden : {"ID", "THAZ_ID", "ALB_ID", "LAKOID", "ELOIR_ID", "MODOS",
                               "PARENT_ID", "FELOSZTAS", "EGYSEGAR", "ME", "MENNYISEG"})
        qryEloir->setVisible(QString::fromLatin1(hidden), false);

    PanelEloirasok = new QWidget(this);
    DBGridEgyenleg = new TMTDBGrid(PanelEloirasok);
    DBGridEgyenleg->setReadOnly(true);
    DBGridEgyenleg->setRowSelect(true);
    DBGridEgyenleg->setDataset(qryEloir);
    DBGridEgyenleg->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    osszegLabel = new QLabel(QStringLiteral("Előírások összege :"), PanelEloirasok);
    DBEditEloirasOsszesen = new QLineEdit(PanelEloirasok);
    DBEditEloirasOsszesen->setReadOnly(true);
    DBEditEloirasOsszesen->setAlignment(Qt::AlignRight);

    auto* sum = new QHBoxLayout;
    sum->addStretch(1);
    sum->addWidget(osszegLabel);
    sum->addWidget(DBEditEloirasOsszesen);
    auto* pl = new QVBoxLayout(PanelEloirasok);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(DBGridEgyenleg, 1);
    pl->addLayout(sum);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PanelEloirasok);
    // The list stays hidden and disabled until FormShow sees a Bnktet or Pzttet tag.
    PanelEloirasok->setVisible(false);
    PanelEloirasok->setEnabled(false);
    // Together with activateWindow in showFor, this leaves the keyboard with the caller while the
    // pop-up appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

TfrmFelugro::~TfrmFelugro()
{
    // m_owner is a QPointer, so an owner that is already destroyed is skipped.
    if (m_owner)
        m_owner->removeEventFilter(this);
}

QWidget* TfrmFelugro::caller() const
{
    if (CallerTag == QLatin1String("Bnktet"))
        return BnktetCaller;
    if (CallerTag == QLatin1String("Pzttet"))
        return PzttetCaller;
    return nullptr;
}

void TfrmFelugro::ShowUnitCharges(int albId, int lakoId, const QDate& day)
{
    tryDb(this, [&] {
        UnitCharges::openRules(*qryEloir, AktThazId, albId, lakoId, day);
        setWindowTitle(UnitCharges::payerName(AktThazId, albId, lakoId)
                       + QStringLiteral(" előírásai"));
        DBEditEloirasOsszesen->setText(
            amountText(UnitCharges::total(AktThazId, albId, lakoId, day)));
    });
    fitColumns();
}

void TfrmFelugro::fitColumns()
{
    // Bounded by the five design widths and by the columns actually present, so a dataset with
    // fewer columns is not indexed past.
    for (int c = 0; c < 5 && c < DBGridEgyenleg->horizontalHeader()->count(); ++c) {
        DBGridEgyenleg->resizeColumnToContents(c); // the title's and the widest value's width
        DBGridEgyenleg->setColumnWidth(
            c, std::max(kDesignWidths[c], DBGridEgyenleg->columnWidth(c)));
    }
    // Only a visible pop-up is grown here, and it is never shrunk; a hidden one gets its width
    // from FormShow when shown.
    if (isVisible() && width() < neededWidth())
        resize(neededWidth(), height());
}

int TfrmFelugro::neededWidth() const
{
    const TMTDBGrid* g = DBGridEgyenleg;
    // The scroll bar's width is reserved whether or not it shows; at the design widths the header
    // length alone is 506 (29+253+74+75+75).
    int w = g->horizontalHeader()->length() + 2 * g->frameWidth()
            + g->verticalScrollBar()->sizeHint().width();
    if (g->verticalHeader()->isVisible())
        w += g->verticalHeader()->width();
    const QMargins m = layout()->contentsMargins();
    return w + m.left() + m.right();
}

void TfrmFelugro::showFor(const QString& tag, QWidget* caller)
{
    // A null caller gives a null owner, which detaches from any former window and shows the pop-up
    // unparented.
    QWidget* owner = caller ? caller->window() : nullptr;
    if (owner != m_owner)
        detach(); // the former caller hears of it under its own tag
    CallerTag = tag;
    if (tag == QLatin1String("Bnktet"))
        BnktetCaller = caller;
    else if (tag == QLatin1String("Pzttet"))
        PzttetCaller = caller;
    if (owner && owner != m_owner) {
        setParent(owner, kFlags);
        owner->installEventFilter(this);
        m_owner = owner;
    }
    show();
    if (caller)
        caller->activateWindow();
}

// Hides first, so closed goes out under the current tag; then it stops watching the owner and
// becomes a top-level dialog again.
void TfrmFelugro::detach()
{
    if (isVisible())
        hide();
    if (m_owner) {
        m_owner->removeEventFilter(this);
        m_owner = nullptr;
        setParent(nullptr, kFlags);
    }
}

void TfrmFelugro::FormShow()
{
    // Any other tag leaves the size, the position and the panel as they were; x is set to 370 and
    // y is kept.
    if (CallerTag == QLatin1String("Bnktet") || CallerTag == QLatin1String("Pzttet")) {
        resize(std::max(kDesignSize.width(), neededWidth()), kDesignSize.height());
        move(370, y());
        PanelEloirasok->setVisible(true);
        PanelEloirasok->setEnabled(true);
    }
}

void TfrmFelugro::FormClose()
{
    Q_EMIT closed(CallerTag, caller());
}

void TfrmFelugro::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TfrmFelugro::hideEvent(QHideEvent* e)
{
    // FormClose runs after the base handler, so closed is emitted on every hide, however it came
    // about.
    QDialog::hideEvent(e);
    FormClose();
}

bool TfrmFelugro::eventFilter(QObject* watched, QEvent* e)
{
    // The owner closing (or being destroyed, which hides it first) takes the pop-up with
    // it only as far as hiding: it must outlive every caller.
    if (watched == m_owner && e->type() == QEvent::Hide)
        detach();
    return QDialog::eventFilter(watched, e);
}
