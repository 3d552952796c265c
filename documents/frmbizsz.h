#pragma once

#include <QDialog>

class DbLookupCombo;
class ExitChecks;
class QLabel;
class QPushButton;
class TNumEdit;

// The editor of one number range: the current row of the data module's Bizs. The caller
// calls Fill() before showing it.
class TFrmBizsz : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBizsz(QWidget* parent = nullptr);

    DbLookupCombo* Ev = nullptr;      // "Tárgyidőszak:" (disabled)
    DbLookupCombo* Thid = nullptr;    // "Társasház:" (disabled)
    QLabel* Bizlbl = nullptr;         // the range's kind
    TNumEdit* firstid = nullptr;      // "Kezdete:"
    TNumEdit* lastid = nullptr;       // "Vége:"
    TNumEdit* currentid = nullptr;    // "Aktuális:" (always disabled)
    QPushButton* OKbtn = nullptr;     // "Elfogad"
    QPushButton* Cancelbtn = nullptr; // "Mégsem"

    // Loads the current row of dm->Bizs.
    void Fill();

    // The checks of leaving the edits; false after a refusal (shown, focus back).
    bool firstidExit();
    bool lastidExit();

public Q_SLOTS:
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool refuse(TNumEdit* field, const QString& text);
    qint64 number(const TNumEdit* e) const;

    int m_row = -1;
    QString m_tipus;
    qint64 m_firstSeen = 0; // firstid as last loaded or checked
    ExitChecks* m_checks = nullptr;
};
