/*
 * Asks for a period and prints the profit statement and then the balance sheet for the condominium
 * that was current when the dialog was built. The period starts on 1 January of AktEv. It ends
 * today when AktEv is the working date's year, and on 31 December of AktEv otherwise. Leaving the
 * start date moves the end date into the start's year. BitBtn1Click computes MerEred once and
 * feeds its two row sets to the two reports.
 */
#include "documents/frmmerered.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/exitchecks.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/merered.h"
#include "reports/reportframe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMerEred::TfrmMerEred(QWidget* parent)
    : QDialog(parent), tol(new DateEdit(this)), ig(new DateEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("OK"), this)),
      BitBtn2(new QPushButton(QStringLiteral("Vissza"), this)), m_thazId(AktThazId)
{
    setWindowTitle(QStringLiteral("Mérleg és eredménykimutatás"));
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    period->addWidget(tol);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(ig);
    period->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(period);
    lay->addLayout(buttons);
    BitBtn1->setDefault(true);

    // Example: when AktEv is an earlier year than the working date's, the period covers that whole
    // year.
    const QDate today = WorkDate::today();
    tol->setValue(QDate(AktEv, 1, 1));
    ig->setValue(AktEv == today.year() ? today : QDate(AktEv, 12, 31));

    m_checks = new ExitChecks(this, BitBtn2);
    m_checks->watch(tol, [this] {
        tolExit();
        return true;
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMerEred::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMerEred::tolExit()
{
    const QDate from = tol->value();
    // Example: a start date in year Y with an end date in Y+1 sets the end to 31 December of Y; an
    // invalid start changes nothing.
    if (from.isValid() && ig->value().year() != from.year())
        ig->setValue(QDate(from.year(), 12, 31));
}

void TfrmMerEred::BitBtn1Click()
{
    // The result is not checked because the only watcher always returns true.
    m_checks->flush();
    const QDate from = tol->value();
    const QDate to = ig->value();
    // An invalid date just returns, leaving the buttons as they were.
    if (!from.isValid() || !to.isValid())
        return;
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Tracks whether the wait cursor is still pushed, so it is restored exactly once: before the
    // printing, on a database error, or at the end.
    bool cursor = true;
    try {
        const MerEred m = MerEred::compute(m_thazId, from, to);
        TRepEredkim eredkim;
        eredkim.setHeader(m_thazId, from);
        eredkim.ds.setRows(m.eredkimRows());
        TRepMerleg merleg;
        merleg.setHeader(m_thazId, from);
        merleg.ds.setRows(m.merlegRows());
        QApplication::restoreOverrideCursor();
        cursor = false;
        ReportFrame::printSequence(eredkim, this);
        ReportFrame::printSequence(merleg, this);
    } catch (const DbError& e) {
        if (cursor)
            QApplication::restoreOverrideCursor();
        cursor = false;
        showDbError(this, e);
    }
    if (cursor)
        QApplication::restoreOverrideCursor();
    // Both buttons come back after a success and after a database error alike.
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
}
