#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window of long exports: borderless, on top, centred on the screen. The
// caller sets PbMax, PbMin and PbPosition before showing it; closing it frees it.
class TfrmProcbar : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmProcbar(QWidget* parent = nullptr);

    int PbMax = 100;
    int PbMin = 0;
    int PbPosition = 0;

    QLabel* Label1;
    QProgressBar* pb;

    void StepIt();

protected:
    void showEvent(QShowEvent* e) override;
};
