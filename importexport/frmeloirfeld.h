#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The processing window of the spreadsheet imports: units from the unit-import template, or
// charges from the charge-import sheet.
class TfrmEloirfeld : public QDialog
{
    Q_OBJECT
public:
    enum Mode { UnitMode, ChargeMode };
    TfrmEloirfeld(QWidget* owner, Mode mode);

    Mode mode() const { return m_mode; }

    QLineEdit* LMDFileOpenEdit1;
    QToolButton* Browse;
    QProgressBar* pb;
    QPushButton* BitBtn1; // "Feldolgozás"
    QPushButton* BitBtn2; // "Vissza"

public Q_SLOTS:
    void LMDFileOpenEdit1Change();
    void BrowseClick();
    void BitBtn1Click();

private:
    void unitImport(const QString& path);
    void chargeImport(const QString& path);
    void setProgress(int position, int maximum);

    Mode m_mode;
};
