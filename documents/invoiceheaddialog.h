#pragma once

#include <QDialog>

class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TNumEdit;

// What the incoming and outgoing invoice head dialogs share: the mode, the fields both show,
// the fields' form and the checks run when a field is left.
class InvoiceHeadDialog : public QDialog
{
    Q_OBJECT
public:
    int EditMode = 0; // 0 idle, 1 new head, 2 change, 9 storno, 15 posting date

    QWidget* p = nullptr; // the fields
    QLineEdit* BizSzam = nullptr;
    QLineEdit* Szamlaszam = nullptr;
    DbLookupCombo* HbBizszam = nullptr;
    DateEdit* Szlatelj = nullptr;
    DateEdit* Szlakelt = nullptr;
    DateEdit* Fizhat = nullptr;
    DateEdit* Bizdatum = nullptr;
    DbLookupCombo* PartnerId = nullptr;
    QToolButton* BtnKtgNem = nullptr;
    TNumEdit* NettoFt = nullptr;
    TNumEdit* AfaFt = nullptr;
    TNumEdit* BruttoFt = nullptr;
    QLineEdit* Mgj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

protected:
    // The title and the empty form of the fields.
    InvoiceHeadDialog(QWidget* parent, const char* title);
    // A form row; the field is returned.
    template <class Field> Field* row(const char* label, Field* f)
    {
        addRow(label, f);
        return f;
    }
    // A date field, enabled or not.
    DateEdit* dateRow(const char* label, bool enabled = true);
    // The document number: shown, not typed.
    QLineEdit* shownRow(const char* label);
    // The partner lookup with its "..." button.
    void partnerRow();
    // The comment line of 50 characters.
    void remarkRow();
    // The form placed, "Elfogad" and "Mégsem" below it, and the exit checks started.
    void finish();
    // Shows the refusal and puts the cursor back into the field; false.
    bool refuse(QWidget* field, const QString& text);

    ExitChecks* m_exits = nullptr;

private:
    void addRow(const char* label, QWidget* field);
    QVBoxLayout* m_top = nullptr;
    QFormLayout* m_form = nullptr;
};
