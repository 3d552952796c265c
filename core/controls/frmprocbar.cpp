/*
 * Shows export progress in a fixed 358x64 borderless window, centred on the primary screen and
 * freed when it closes. PbMax, PbMin and PbPosition reach the progress bar only in showEvent.
 * Later progress goes through StepIt, which adds one and stops at the maximum.
 */
#include "core/controls/frmprocbar.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

TfrmProcbar::TfrmProcbar(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProcbar"));
    setWindowTitle(QStringLiteral("EXCEL export"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(358, 64);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 358, 64);
    Label1 = new QLabel(QStringLiteral("EXCEL export készültségi fok:"), panel);
    Label1->move(8, 8);
    Label1->resize(340, Label1->sizeHint().height());
    pb = new QProgressBar(panel);
    pb->setGeometry(8, 29, 337, 17);
    pb->setRange(0, 100);
    // The window is centred once, at construction; without a primary screen it stays where the
    // window system puts it.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TfrmProcbar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    pb->setMaximum(PbMax);
    pb->setMinimum(PbMin);
    pb->setValue(PbPosition);
}

void TfrmProcbar::StepIt()
{
    pb->setValue(std::min(pb->value() + 1, pb->maximum()));
}
