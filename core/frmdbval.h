#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// "Adatbázis választás": picks one of the configured databases at start.
class TfrmDBVal : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDBVal(const QStringList& items, QWidget* parent = nullptr);
    // The chosen entry; -1 for "Mégsem"; 0 when the window is closed by its frame.
    int SelectedIndex = 0;

    QComboBox* cb = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
};
