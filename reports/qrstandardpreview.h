#pragma once

#include "platform/report/pagemodel.h"

#include <QDialog>
#include <memory>

class QGridLayout;
class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;
class ReportPreviewControl;
class TExportQR;

// The preview window of a prepared report: zoom, pages, print, printer set-up, save and
// open of prepared pages, export. Enter anywhere prints.
class TQRStandardPreview : public QDialog
{
    Q_OBJECT
public:
    TQRStandardPreview(QWidget* parent, std::shared_ptr<PreparedReport> report);

    ReportPreviewControl* QRPreview;
    QLabel* Label1;  // "Oldalszám:"
    QLabel* Label2;  // pages available
    QStatusBar* StatusBar;
    QLabel* Panel0;  // progress in percent
    QLabel* Panel1;  // "Page x of y"
    TExportQR* EXQR;
    QToolBar* Tools; // zoom, printing, files
    QToolBar* Pages; // paging, the page count, "Kilépés"

    QToolButton* ToolButton7;  // 100 %
    QToolButton* ToolButton1;  // Nagyítás
    QToolButton* ToolButton3;  // Kicsinyítés
    QToolButton* ToolButton5;  // Nyomtatás
    QToolButton* ToolButton2;  // Nyomtató beállítás
    QToolButton* ToolButton15; // Mentés
    QToolButton* ToolButton17; // Lista export
    QToolButton* ToolButton16; // Megnyitás
    QToolButton* ToolButton6;  // Első oldal
    QToolButton* ToolButton10; // Előző oldal
    QToolButton* ToolButton11; // Következő oldal
    QToolButton* ToolButton12; // Utolsó oldal
    QToolButton* ToolButton4;  // Kilépés

    // The file type of saved prepared pages.
    static QString fileFilter();

public Q_SLOTS:
    void ToolButton7Click();
    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton2Click();
    void ToolButton15Click();
    void ToolButton17Click();
    void ToolButton16Click();
    void ToolButton6Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void ToolButton12Click();
    void ToolButton4Click();
    // The engine's reports while pages are built.
    void PageAvailable(int pageNumber);
    void ProgressUpdate(int percent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateInfo();
    QToolButton* button(const QString& hint, void (TQRStandardPreview::*slot)());
    // The width that shows both bars whole side by side.
    int oneRowWidth() const;
    // Both bars in one row when the window is wide enough, the pages' bar below when not.
    void placeBars();

    int m_lastProgress = 0;
    QGridLayout* m_bars = nullptr;
    bool m_barsInOneRow = false;
};
