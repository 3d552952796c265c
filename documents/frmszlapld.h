#pragma once

#include <QDialog>

class QSpinBox;

// "Példányszám": how many copies the first printing of an invoice makes (1 to 9, 2 by
// default). The caller reads SpinEdit1 after it closes, however it was closed.
class TfrmSzlaPld : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSzlaPld(QWidget* parent = nullptr);

    QSpinBox* SpinEdit1;
};
