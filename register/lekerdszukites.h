#pragma once

#include <QDialog>
#include <QString>

class Dataset;
class DateEdit;
class DbLookupCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// What the two lists by resident hand to their list: the open rows and the heading texts.
namespace LakoListak {

struct EloirJogcimLabels {
    QString idoszak; // "from - to"
    QString haznev, hazvaros, hazcim;
    bool allTitles = true; // the total of every title prints only then
};
// The charges by resident ("Lakó-Előírás lista").
void showEloirJogcim(QWidget* owner, Dataset& ds, const EloirJogcimLabels& labels);

struct EgyenlegAlbLabels {
    QString idoszak;
    QString haznev, hazcim;
};
// The balance of each person by unit ("Lako egyenlege - albetétenként").
void showEgyenlegAlb(QWidget* owner, Dataset& ds, const EgyenlegAlbLabels& labels);

} // namespace LakoListak

// "Lekérdezés szűkítése": a person (or all) and a legal title (or all) and a period for the
// residents' charges month by month.
class TLekerdszukites : public QDialog
{
    Q_OBJECT
public:
    explicit TLekerdszukites(QWidget* parent = nullptr);
    ~TLekerdszukites() override;

    DbLookupCombo* DBLako = nullptr;
    QCheckBox* AllLako = nullptr;    // "Összes lakó"
    DbLookupCombo* DBEloiras = nullptr;
    QCheckBox* AllEloiras = nullptr; // "Minden előírás"
    DateEdit* Tol = nullptr;
    DateEdit* Ig = nullptr;
    QPushButton* bOK = nullptr;      // "Elfogad"
    QPushButton* bCancel = nullptr;  // "Vissza"

    Dataset* qLako = nullptr;    // the condominium's relationships
    Dataset* qJogcim = nullptr;  // legal titles of charges
    Dataset* Adatok = nullptr;   // the list's rows

    // As the menu opens it: all persons and titles, the working year, the lists open.
    void prepare();

public Q_SLOTS:
    void FormCreate();
    void AllLakoClick();
    void AllEloirasClick();
    void bOKClick();
    void bCancelClick();

protected:
    void done(int r) override;
};

// "Lakó kiválasztása": a person (or the active ones, or all) and a period for the balance of
// each person by unit.
class TLakokivalasztas : public QDialog
{
    Q_OBJECT
public:
    explicit TLakokivalasztas(QWidget* parent = nullptr);
    ~TLakokivalasztas() override;

    DateEdit* Tol = nullptr;
    DateEdit* Ig = nullptr;
    DbLookupCombo* DBLako = nullptr;
    QCheckBox* AktivLako = nullptr; // "Aktív lakók közül"
    QCheckBox* AllLako = nullptr;   // "Összes lakó közül"
    QLineEdit* Keres = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "..."
    QPushButton* OK = nullptr;      // "Elfogad"
    QPushButton* Cancel = nullptr;  // "Mégse"

    Dataset* qLako = nullptr;  // the persons offered
    Dataset* Adatok = nullptr; // the list's rows

public Q_SLOTS:
    void FormCreate();
    void AktivLakoClick();
    void AllLakoClick();
    void IgExit();
    void SpeedButton1Click();
    void OKClick();
    void CancelClick();

private:
    void openPersons(const QString& search = QString());
};
