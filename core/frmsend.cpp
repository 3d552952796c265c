/*
 * Implements the shared busy window and two scope guards around it. GetFrmsend creates the window
 * on first use; BusyWindow shows it for a job's scope and hides it on destruction; BusyPause hides
 * a visible window for a dialog's scope and shows it again afterwards. showBusy and setDesc
 * repaint and process pending events without user input, so the window is drawn even though the
 * job then blocks the event loop. showEvent places the window again each time it is shown.
 */
#include "core/frmsend.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

TFrmsend::TFrmsend(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("Frmsend"));
    // The window appears without taking activation from the window the job runs in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(49, 106, 197));
    setPalette(pal);
    resize(334, 120);

    QFont f = font();
    f.setPixelSize(16);
    f.setBold(true);
    Desc = new QLabel(QStringLiteral("Dolgozom..."), this);
    Label2 = new QLabel(QStringLiteral("kérem várjon..."), this);
    auto* lay = new QVBoxLayout(this);
    for (QLabel* l : {Desc, Label2}) {
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        lay->addWidget(l);
    }
}

void TFrmsend::showBusy()
{
    show();
    raise();
    repaint();
    // Only paint and window messages: typed input waits until the job is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmsend::setDesc(const QString& text)
{
    Desc->setText(text);
    if (isVisible()) {
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TFrmsend::showEvent(QShowEvent* e)
{
    // Centred over the main window, at top 290.
    QRect over;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            over = w->frameGeometry();
            break;
        }
    if (!over.isValid() && screen())
        over = screen()->availableGeometry();
    // The vertical position is measured from the top of the screen's available area, not from the
    // main window. The horizontal centre comes from the first visible main window, or from the
    // screen when there is none.
    const int top = screen() ? screen()->availableGeometry().top() + 290 : 290;
    move(over.center().x() - width() / 2, top);
    QWidget::showEvent(e);
}

TFrmsend* GetFrmsend()
{
    if (!Frmsend)
        Frmsend = new TFrmsend();
    return Frmsend;
}

BusyWindow::BusyWindow(const QString& text, int width) : m_w(GetFrmsend())
{
    if (!text.isEmpty())
        m_w->Desc->setText(text);
    if (width > 0)
        m_w->resize(width, m_w->height());
    m_w->showBusy();
}

BusyWindow::~BusyWindow()
{
    // The QPointer is null if the window was deleted during the job, so nothing is hidden then.
    if (m_w)
        m_w->hide();
}

void BusyWindow::setText(const QString& text)
{
    if (m_w)
        m_w->setDesc(text);
}

BusyPause::BusyPause()
{
    // The window is remembered only when it was visible, so the destructor never shows a window
    // that was hidden before the dialog.
    if (Frmsend && Frmsend->isVisible()) {
        m_w = Frmsend;
        m_w->hide();
    }
}

BusyPause::~BusyPause()
{
    if (m_w)
        m_w->showBusy();
}
