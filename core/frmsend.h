#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

// The busy window long jobs show while they work: borderless, on top, never modal, takes
// no input.
class TFrmsend : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmsend(QWidget* parent = nullptr);

    QLabel* Desc = nullptr;   // the job's text, "Dolgozom..." by default
    QLabel* Label2 = nullptr; // "kérem várjon..."

    // Shows the window without modality and lets pending paint messages run so that it
    // appears before the job blocks the event loop.
    void showBusy();
    // Changes the job's text and repaints at once.
    void setDesc(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
};

// The shared instance: the main window creates it and releases it when it closes.
inline QPointer<TFrmsend> Frmsend;

// The shared instance, created (without owner) when there is none.
TFrmsend* GetFrmsend();

// A job's use of the shared busy window: shows it (with the job's text and width when given)
// and hides it again when the job's scope ends, also when it is left by an exception. The
// window itself is kept for the next job.
class BusyWindow
{
public:
    explicit BusyWindow(const QString& text = {}, int width = 0);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

    void setText(const QString& text);
    TFrmsend* window() const { return m_w; }

private:
    QPointer<TFrmsend> m_w;
};

// While a message box, question or file dialog is up the shared busy window steps aside: it
// would cover the box and tell the user to wait while the program waits for him. It comes
// back when the box closes.
class BusyPause
{
public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause&) = delete;
    BusyPause& operator=(const BusyPause&) = delete;

private:
    QPointer<TFrmsend> m_w;
};
