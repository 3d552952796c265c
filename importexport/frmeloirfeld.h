#pragma once

#include "importexport/albimport.h"

#include <QDialog>

#include <functional>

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
    QPushButton* BitBtn1;    // "Feldolgozás"
    QPushButton* BitBtn2;    // "Vissza"
    QPushButton* BitBtnStop; // "Megszakít": stops a running import, which stores nothing then

public Q_SLOTS:
    void LMDFileOpenEdit1Change();
    void BrowseClick();
    void BitBtn1Click();
    void BitBtnStopClick();
    // Closing is refused while an import runs: Megszakít stops it.
    void reject() override;

private:
    void unitImport(const QString& path);
    void chargeImport(const QString& path);
    void setProgress(int position, int maximum);
    // Runs an import with the other controls off and Megszakít on.
    void running(const std::function<void()>& import);
    // The closing message of an import that did not end with Done.
    void showFailure(ImportStatus status, const QString& message);

    Mode m_mode;
    bool m_running = false;
    bool m_stop = false;
};
