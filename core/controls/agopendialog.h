#pragma once

#include <QObject>
#include <QString>

class QWidget;

enum TAgOpenDialogView { ovLargeIcon, ovSmallIcon, ovList, ovReport, ovThumbnails, ovTile };

// The open dialog with the places bar and the first view of its file list as properties.
// The dialog service shows it; the desktop's file dialog has no places bar or view switch
// to set, so those two are kept for the callers only.
class TAgOpenDialog : public QObject
{
    Q_OBJECT
public:
    explicit TAgOpenDialog(QObject* parent = nullptr) : QObject(parent) {}

    bool ShowPlacesBar = true;
    TAgOpenDialogView DefaultView = ovLargeIcon;
    QString Title;
    QString Filter; // "Word sablon (*.dot)|*.dot" as the callers write it
    QString InitialDir;
    QString FileName; // the chosen file after Execute

    // True when a file was chosen.
    bool Execute(QWidget* parent = nullptr);

    // "Excel tábla (*.xls,*.xlsx)|*.xls;*.xlsx" -> "Excel tábla (*.xls *.xlsx)".
    static QString toQtFilter(const QString& filter);
};
