#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PreparedReport;
class QAbstractButton;
class QWidget;

// What a list window prints and exports in a test: the page dump of its preview (the print
// dialog answered Cancel) and the workbooks opened for the user.
struct ListCapture {
    QString preview;
    QStringList opened;

    ListCapture();
    ~ListCapture();
    ListCapture(const ListCapture&) = delete;
    ListCapture& operator=(const ListCapture&) = delete;

    // Answers No to the spreadsheet question and Cancel to the print dialog, presses the
    // button and gives the previewed pages; empty when a text did not fit its box.
    QString print(QAbstractButton* button);
    // Answers Yes and the file name; true when the workbook was written there and opened.
    bool exportTo(QAbstractButton* button, const QString& path);
};

// The report a list command previews: the spreadsheet question answered No and the print
// dialog Cancel. Null when nothing was previewed.
std::shared_ptr<PreparedReport> previewedReport(const std::function<void(QWidget*)>& run);
// The reports a window previews one after another without a spreadsheet question (the
// balance sheet and profit statement): each print dialog answered Cancel.
QList<std::shared_ptr<PreparedReport>> previewedReports(int count,
                                                        const std::function<void()>& run);
// The printed lines of all pages, top to bottom: the non-blank texts of a line left to right
// with "|" between them.
QStringList printedLines(const PreparedReport& rep);
