/*
 * A preview window for a prepared report. A ReportPreviewControl shows the pages, two tool bars
 * hold zoom, print, printer setup, save, export, load and page navigation, and a status bar shows
 * progress and the page position. Label2 holds the page count, which the next-page and last-page
 * buttons read back, so PageAvailable must run whenever a report is set. Saving and loading use
 * the prepared report's own file methods with the ZRP extension, and export goes through TExportQR
 * with the preview control. An application-wide event filter makes Enter print from anywhere in
 * the window.
 */
#include "reports/qrstandardpreview.h"

#include "core/dialogs.h"
#include "platform/report/previewcontrol.h"
#include "reports/exportqr.h"
#include "reports/reportframe.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QKeyEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TQRStandardPreview::TQRStandardPreview(QWidget* parent, std::shared_ptr<PreparedReport> report)
    : QDialog(parent), QRPreview(new ReportPreviewControl(this)),
      Label1(new QLabel(QStringLiteral("Oldalszám:"), this)), Label2(new QLabel(QStringLiteral("0"), this)),
      StatusBar(new QStatusBar(this)), Panel0(new QLabel(QStringLiteral("0%"), this)),
      Panel1(new QLabel(this)), EXQR(new TExportQR(this))
{
    setWindowTitle(QStringLiteral("Nyomtatási kép"));
    // Closing only hides the window and does not delete it, so its creator decides its lifetime.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(true);

    // The buttons in two bars, the pages' bar beside the other when the window is wide
    // enough and under it when not, so that no button hides behind an extension arrow.
    Tools = new QToolBar(this);
    Pages = new QToolBar(this);
    // add places each button in bar, which switches to Pages after the print and file buttons.
    QToolBar* bar = Tools;
    for (QToolBar* b : {Tools, Pages})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const QString& hint, void (TQRStandardPreview::*slot)()) {
        QToolButton* b = button(hint, slot);
        bar->addWidget(b);
        return b;
    };
    ToolButton7 = add(QStringLiteral("100 %"), &TQRStandardPreview::ToolButton7Click);
    ToolButton1 = add(QStringLiteral("Nagyítás"), &TQRStandardPreview::ToolButton1Click);
    ToolButton3 = add(QStringLiteral("Kicsinyítés"), &TQRStandardPreview::ToolButton3Click);
    bar->addSeparator();
    ToolButton5 = add(QStringLiteral("Nyomtatás"), &TQRStandardPreview::ToolButton5Click);
    ToolButton2 = add(QStringLiteral("Nyomtató beállítás"), &TQRStandardPreview::ToolButton2Click);
    ToolButton15 = add(QStringLiteral("Mentés"), &TQRStandardPreview::ToolButton15Click);
    ToolButton17 = add(QStringLiteral("Lista export"), &TQRStandardPreview::ToolButton17Click);
    ToolButton16 = add(QStringLiteral("Megnyitás"), &TQRStandardPreview::ToolButton16Click);
    bar = Pages;
    ToolButton6 = add(QStringLiteral("Első oldal"), &TQRStandardPreview::ToolButton6Click);
    ToolButton10 = add(QStringLiteral("Előző oldal"), &TQRStandardPreview::ToolButton10Click);
    ToolButton11 = add(QStringLiteral("Következő oldal"), &TQRStandardPreview::ToolButton11Click);
    ToolButton12 = add(QStringLiteral("Utolsó oldal"), &TQRStandardPreview::ToolButton12Click);
    // The page-count label pair sits in its own widget so it can go in the tool bar between the
    // navigation buttons and "Kilépés".
    auto* panel = new QWidget(bar);
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(8, 0, 8, 0);
    pl->addWidget(Label1);
    pl->addWidget(Label2);
    bar->addWidget(panel);
    ToolButton4 = add(QStringLiteral("Kilépés"), &TQRStandardPreview::ToolButton4Click);

    Panel0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel0->setFixedWidth(40);
    Panel1->setMinimumWidth(50);
    StatusBar->addWidget(Panel0);
    StatusBar->addWidget(Panel1);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bars = new QGridLayout;
    m_bars->setSpacing(0);
    lay->addLayout(m_bars);
    lay->addWidget(QRPreview, 1);
    lay->addWidget(StatusBar);

    // The window sees every key first: Enter anywhere in it prints.
    qApp->installEventFilter(this);
    // Every page change in the control refreshes the "Oldal x / y" text.
    connect(QRPreview, &ReportPreviewControl::pageChanged, this, [this] { UpdateInfo(); });

    // A report with its own title replaces the default window title.
    if (report && !report->title.isEmpty())
        setWindowTitle(report->title);
    QRPreview->setReport(std::move(report));
    // Wide enough for both bars in one row, never wider or taller than the screen.
    QSize size(std::max(900, oneRowWidth()), 700);
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
    placeBars();
    // Writes the page count into Label2, where navigation reads it.
    PageAvailable(QRPreview->pageCount());
}

int TQRStandardPreview::oneRowWidth() const
{
    return Tools->sizeHint().width() + Pages->sizeHint().width();
}

void TQRStandardPreview::placeBars()
{
    // The grid is rebuilt only before the first placement (count is not yet 2) or when the row
    // choice changes. In one row, Pages sits at column 1 and takes the stretch; in two rows, it
    // sits under Tools and column 0 takes the stretch.
    const bool oneRow = width() >= oneRowWidth();
    if (m_bars->count() == 2 && oneRow == m_barsInOneRow)
        return;
    m_barsInOneRow = oneRow;
    m_bars->removeWidget(Tools);
    m_bars->removeWidget(Pages);
    m_bars->addWidget(Tools, 0, 0);
    m_bars->addWidget(Pages, oneRow ? 0 : 1, oneRow ? 1 : 0);
    m_bars->setColumnStretch(0, oneRow ? 0 : 1);
    m_bars->setColumnStretch(1, oneRow ? 1 : 0);
}

void TQRStandardPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placeBars();
}

QToolButton* TQRStandardPreview::button(const QString& hint, void (TQRStandardPreview::*slot)())
{
    auto* b = new QToolButton(this);
    b->setText(hint);
    b->setToolTip(hint);
    // Clicking a button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
}

bool TQRStandardPreview::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses in widgets of this window are considered; Return or Enter prints and is
    // consumed, and every other key passes on.
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()
        || static_cast<QWidget*>(o)->window() != this)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    ToolButton5Click();
    return true;
}

QString TQRStandardPreview::fileFilter()
{
    return QStringLiteral("Report file(*.ZRP)");
}

void TQRStandardPreview::UpdateInfo()
{
    Panel1->setText(
        QStringLiteral("Oldal %1 / %2").arg(QRPreview->pageNumber()).arg(QRPreview->pageCount()));
}

void TQRStandardPreview::PageAvailable(int pageNumber)
{
    Label2->setText(QString::number(pageNumber));
    UpdateInfo();
}

void TQRStandardPreview::ProgressUpdate(int percent)
{
    // 0 and 100 clear the text; in between, the text changes only after a rise of at least 5
    // points. Starting from 0, the values 3, 7, 9 and 12 show 7 and then 12.
    if (percent == 0 || percent == 100) {
        Panel0->clear();
        m_lastProgress = percent;
    } else if (percent >= m_lastProgress + 5) {
        Panel0->setText(QString::number(percent) + QLatin1Char('%'));
        m_lastProgress = percent;
    }
}

void TQRStandardPreview::ToolButton7Click()
{
    QRPreview->setZoom(100);
}

void TQRStandardPreview::ToolButton1Click()
{
    // Zoom changes in steps of 20; any limits are left to the preview control.
    QRPreview->setZoom(QRPreview->zoom() + 20);
}

void TQRStandardPreview::ToolButton3Click()
{
    QRPreview->setZoom(QRPreview->zoom() - 20);
}

void TQRStandardPreview::ToolButton5Click()
{
    // Does nothing when no report is shown.
    if (const auto rep = QRPreview->report())
        ReportFrame::printPrepared(this, *rep);
}

void TQRStandardPreview::ToolButton2Click()
{
    if (const auto rep = QRPreview->report())
        ReportFrame::printSetup(this, *rep);
}

void TQRStandardPreview::ToolButton15Click()
{
    const auto rep = QRPreview->report();
    if (!rep)
        return;
    QString name = Dialogs::getSaveFileName(this, QStringLiteral("Save report"), QString(),
                                            fileFilter());
    if (name.isEmpty())
        return;
    // The extension is added only when the name has none; a name with another extension keeps it.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".ZRP");
    if (!rep->saveFile(name))
        Dialogs::error(this, QStringLiteral("A fájl nem írható: ") + name);
}

void TQRStandardPreview::ToolButton17Click()
{
    // The control is handed over on each click because loading a file can replace the shown
    // report.
    EXQR->PreviewControl = QRPreview;
    EXQR->Export(this);
}

void TQRStandardPreview::ToolButton16Click()
{
    const QString name = Dialogs::getOpenFileName(this, QStringLiteral("Load report"), QString(),
                                                  fileFilter());
    if (name.isEmpty())
        return;
    if (!QFileInfo::exists(name)) {
        Dialogs::info(this, QStringLiteral("File does not exist"));
        return;
    }
    auto rep = std::make_shared<PreparedReport>();
    if (!rep->loadFile(name)) {
        Dialogs::error(this, QStringLiteral("A fájl nem nyomtatási kép: ") + name);
        return;
    }
    QRPreview->setReport(rep);
    PageAvailable(rep->pageCount());
    // After a report is loaded from a file, printer setup is disabled and printing is enabled.
    ToolButton2->setEnabled(false);
    ToolButton5->setEnabled(true);
}

void TQRStandardPreview::ToolButton6Click()
{
    QRPreview->setPageNumber(1);
    UpdateInfo();
}

void TQRStandardPreview::ToolButton10Click()
{
    if (QRPreview->pageNumber() > 1)
        QRPreview->setPageNumber(QRPreview->pageNumber() - 1);
    UpdateInfo();
}

void TQRStandardPreview::ToolButton11Click()
{
    // The upper bound is the page count stored in Label2, not one asked from the control.
    if (QRPreview->pageNumber() < Label2->text().toInt())
        QRPreview->setPageNumber(QRPreview->pageNumber() + 1);
    UpdateInfo();
}

void TQRStandardPreview::ToolButton12Click()
{
    // Jumps to the page number stored in Label2 as the last page.
    QRPreview->setPageNumber(Label2->text().toInt());
    UpdateInfo();
}

void TQRStandardPreview::ToolButton4Click()
{
    close();
}
