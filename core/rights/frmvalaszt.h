#pragma once

#include <QDialog>
#include <QString>

class Dataset;
class QMenu;
class QPushButton;
class TMTDBGrid;

// "Választás listából": a pick list over any query. The caller sets the public values,
// shows it modally and reads ResultText (the chosen row's key, empty when cancelled).
class TfrmValaszt : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmValaszt(QWidget* parent = nullptr);

    QString SqlText;      // the query; written by the program, never typed by the user
    QString KeyField;     // the column whose value is returned
    QString StartKeyText; // the row to start on, by text (when not empty)
    int StartKeyId = 0;   // or by a positive number
    int FormWidth = 0;    // used when above 0
    QString FormCaption;  // used when not empty
    QString ResultText;

    Dataset* qry = nullptr;
    TMTDBGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* Rendben = nullptr;
    QPushButton* Megsem = nullptr;

public Q_SLOTS:
    void FormShow();
    void FormActivate();
    void RendbenClick();
    void MegsemClick();
    void KeresClick();
    void SzuresClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_activated = false;
};
