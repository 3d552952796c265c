#pragma once

#include <QDate>
#include <QDialog>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The period rules of the list dialogs, apart from the widgets.
namespace PeriodRules {
// The later of 1 January of the working year and the start of management.
QDate defaultFrom(int year, const QDate& managementStart);
// Today in the calendar year, otherwise 31 December of the working year.
QDate defaultTo(int year, const QDate& today);
}

// What the period dialogs share: two date fields "Időszak kezdete:" and "Időszak vége:",
// "Elfogad" and "Mégsem", the default period and the checks. The six dialogs derive from
// it and add their own controls.
class PeriodDialog : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1;
    QDateEdit* Datefrom;
    QLabel* Label3;
    QLabel* Label2;
    QDateEdit* Dateto;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

    // 0 accepted, 2 cancelled or refused (not used by TFrmIdoszr).
    int ResultCode = 0;
    // 1: the two dates must be in one year.
    int SameYearOnly = 0;

    // Where the start of management of the current condominium comes from (THAZ by
    // default; tests may set their own).
    static void setManagementStartSource(std::function<QDate()> source);
    static QDate managementStart();

public Q_SLOTS:
    virtual void OKbtnClick();
    virtual void CancelbtnClick();

protected:
    enum class Check { SameYear, EndAfterStart, None };
    enum class DateKeys { Both, FromOnly };
    PeriodDialog(QWidget* parent, const QString& caption, Check check, bool formKeys,
                 DateKeys dateKeys = DateKeys::Both);

    // Step of the checks: true when the period may be accepted; shows the refusal.
    bool CheckPeriod();
    // The place of a dialog's own controls, between the dates and the buttons.
    QVBoxLayout* extras() const { return m_extras; }
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    // Moves the focus as Enter, Down and Up do in the program's dialogs.
    void moveFocus(bool forward);

private:
    // Enter, Down and Up move the focus (Shift reverses).
    bool navigationKey(QKeyEvent* e);
    bool dateKey(QDateEdit* edit, QKeyEvent* e);

    Check m_check;
    bool m_formKeys;
    DateKeys m_dateKeys;
    QVBoxLayout* m_extras;
};

// A period dialog with a lookup list labelled "Rovat", filled by a query (no choice: all)
// and a hidden check box.
class PeriodLookupDialog : public PeriodDialog
{
    Q_OBJECT
public:
    QCheckBox* nt; // "A nullás tételeket ne jelenítse meg" (hidden)

protected:
    PeriodLookupDialog(QWidget* parent, const QString& caption, const QString& sql,
                       const QString& keyField, const QString& listField);
    QComboBox* lookup() const { return m_lookup; }
    // The chosen row's key, Null when none.
    QVariant lookupKey() const;

private:
    QComboBox* m_lookup;
};
