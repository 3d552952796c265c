/*
 * ZarasWindow fills the year field with Zaras::proposedYear and labels its button "Nyitás" or
 * "Zárás", depending on whether that year is among the closed years. BitBtn1Click checks the
 * closed state again. For a closed year it asks for confirmation and reopens it. For any other
 * year it refuses years not begun, disables both buttons and calls the subclass's closeYear, then
 * refreshes the closed flag and re-enables only "Vissza". The two subclasses each check for
 * unposted kinds and missing setup before they run their closing, reporting progress through
 * progress().
 */
#include "documents/frmnfkzaras.h"

#include "core/aktctx.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "documents/nfkzaras.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

ZarasWindow::ZarasWindow(QWidget* parent, const QString& caption) : QDialog(parent)
{
    setWindowTitle(caption);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Zárandó év:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("(Visszanyitandó év)"), this), 1, 0);
    ev = new QLineEdit(this);
    ev->setMaxLength(4);
    // Only up to four digits can be typed; evChange and BitBtn1Click act only on a full four-digit
    // year.
    ev->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ev));
    grid->addWidget(ev, 0, 1, 2, 1);
    top->addLayout(grid);
    top->addWidget(new QLabel(QStringLiteral("Feldolgozás"), this));
    pb = new QProgressBar(this);
    // The range 0..1 shows an empty bar until the first progress report.
    pb->setRange(0, 1);
    pb->setValue(0);
    top->addWidget(pb);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Zárás"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    // Esc closes the dialog as "Vissza" does.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &ZarasWindow::BitBtn1Click);
    connect(ev, &QLineEdit::textChanged, this, &ZarasWindow::evChange);
    tryDb(this, [&] { ev->setText(Zaras::proposedYear(AktThazId)); });
    // Called directly so the button's text and state are set even when no proposed year could be
    // loaded.
    evChange();
}

void ZarasWindow::evChange()
{
    const QString y = ev->text().trimmed();
    bool closed = false;
    // Fewer than four characters count as not closed; after a logged database error the label also
    // falls back to "Zárás".
    if (y.size() >= 4) {
        try {
            closed = Zaras::closedYears(AktThazId).contains(y.toInt());
        } catch (const DbError& e) {
            logDbError(e, this, "closed years");
        }
    }
    // A run leaves the button disabled; typing another year gives it back, as "Nyitás" for a
    // closed year and "Zárás" for any other (which the closing checks when pressed).
    BitBtn1->setText(closed ? QStringLiteral("Nyitás") : QStringLiteral("Zárás"));
    BitBtn1->setEnabled(true);
}

void ZarasWindow::progress(int done, int total)
{
    // qMax keeps the range at least 0..1, so a total of 0 gives 0..1. Processing events without
    // user input repaints the bar during a run but lets no click through.
    pb->setRange(0, qMax(total, 1));
    pb->setValue(done);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ZarasWindow::BitBtn1Click()
{
    const QString text = ev->text().trimmed();
    // The enabled check stops a second run after a closing has left the button disabled.
    if (text.size() != 4 || !BitBtn1->isEnabled())
        return;
    const int y = text.toInt();
    bool closed = false;
    // Closed years are read again at the press rather than trusted from the label.
    if (!tryDb(this, [&] { closed = Zaras::closedYears(AktThazId).contains(y); }))
        return;
    if (closed) {
        if (Dialogs::yesNo(this, Zaras::reopenQuestion()))
            reopenYear(y);
        return;
    }
    // A year not begun is a wrong year typed: said at once, the button left for another.
    const QString notBegun = Zaras::notBegunRefusal(y);
    if (!notBegun.isEmpty()) {
        Dialogs::info(this, notBegun);
        return;
    }
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    closeYear(y);
    try {
        // The closing has already been written, so a failed refresh is only logged.
        Zaras::refreshClosedFlag();
    } catch (const DbError& e) {
        logDbError(e, this, "closed-year flag");
    }
    BitBtn2->setEnabled(true);
}

void ZarasWindow::reopenYear(int y)
{
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    // A failure is shown by tryDb and skips the success message; the button is relabelled either
    // way.
    tryDb(this, [&] {
        Zaras::reopen(AktThazId, y);
        Zaras::refreshClosedFlag();
        Dialogs::info(this, Zaras::reopenedText(y));
    });
    // The reopened year can be closed again from here.
    evChange();
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
}

TfrmNFKZaras::TfrmNFKZaras(QWidget* parent)
    : ZarasWindow(parent, QStringLiteral("Éves zárás (Egyszeres)"))
{
}

void TfrmNFKZaras::closeYear(int y)
{
    // The next year is ensured before the checks, so it exists even when the closing is then
    // refused; the double-entry window does this only after its checks pass.
    Zaras::ensureYear(AktThazId, y + 1);
    try {
        const QStringList unposted = Zaras::unpostedKinds(AktThazId, y, false);
        if (!unposted.isEmpty()) {
            Dialogs::info(this, Zaras::unpostedRefusal(y, unposted));
            return;
        }
        const QString missing = NfkZaras::missingRows(AktThazId, y);
        if (!missing.isEmpty()) {
            Dialogs::info(this, missing);
            return;
        }
        // Each progress report from the closing updates the bar.
        NfkZaras::close(AktThazId, y, AktFkvTipus,
                        [this](int done, int total) { progress(done, total); });
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    // The success message is reached only when no check refused and no database error occurred.
    Dialogs::info(this, Zaras::closedText(y));
}

TfrmFKVZaras::TfrmFKVZaras(QWidget* parent)
    : ZarasWindow(parent, QStringLiteral("Éves zárás (Kettős)"))
{
}

void TfrmFKVZaras::closeYear(int y)
{
    try {
        const QStringList unposted = Zaras::unpostedKinds(AktThazId, y, true);
        if (!unposted.isEmpty()) {
            Dialogs::info(this, Zaras::unpostedRefusal(y, unposted));
            return;
        }
        const QString missing = FkvZaras::missingAccounts();
        if (!missing.isEmpty()) {
            Dialogs::info(this, missing);
            return;
        }
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    // The opening voucher takes its number from the next year's range.
    Zaras::ensureYear(AktThazId, y + 1);
    // On failure tryDb has already shown the error, and no success message follows.
    if (!tryDb(this, [&] {
            FkvZaras::close(AktThazId, y, AktFkvTipus,
                            [this](int done, int total) { progress(done, total); });
        }))
        return;
    Dialogs::info(this, Zaras::closedText(y));
}
