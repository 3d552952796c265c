#pragma once

#include <QDialog>
#include <QVariant>

class DbLookupCombo;
class ExitChecks;
class QPushButton;
class TMTDBGrid;

// The number ranges of one condominium and year (through the data module's Bizs): choosing
// them ensures the year's standard set for every condominium; the next business year is
// added here and a year without documents deleted.
class TFrmBizszKrb : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBizszKrb(QWidget* parent = nullptr); // FormCreate

    DbLookupCombo* Ev = nullptr;   // "Tárgyidőszak:"
    DbLookupCombo* Thid = nullptr; // "Társasház:"
    TMTDBGrid* Grid = nullptr;
    QPushButton* OKbtn = nullptr;     // next year
    QPushButton* Ydel = nullptr;      // delete the chosen year
    QPushButton* edit = nullptr;      // "Javít"
    QPushButton* Cancelbtn = nullptr; // "Vissza"

    // The selection step: the chosen year's standard ranges for every condominium, the
    // chosen condominium's ranges in the grid. Failures are shown and the focus goes to
    // `focusOnFailure` (an empty combo takes it in any case); false then.
    bool ThidExit(QWidget* focusOnFailure = nullptr);

public Q_SLOTS:
    void FormActivate();
    void OKbtnClick();
    void YdelClick();
    void editClick();
    void CancelbtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showNextYear();
    // The working year and condominium chosen again, and the selection step.
    void selectWorkingYear();
    bool comboLeft(DbLookupCombo* combo);
    void FormClose();

    QVariant m_nextYear;
    QString m_defaultSql;
    QVariantList m_defaultParams;
    QVariant m_shownEv, m_shownThaz; // what the grid shows
    bool m_activated = false;
    bool m_closed = false;
    ExitChecks* m_checks = nullptr;
};
