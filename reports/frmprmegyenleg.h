#pragma once

#include <QDialog>
#include <QVariantList>
#include <memory>

class Dataset;
class EgyenlegReport;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What the two balance notice dialogs share: the period, the account printed under the
// payment request, the days, ink saving and the message; "Lista" makes the notice or the
// spreadsheet.
class EgyenlegDialog : public QDialog
{
    Q_OBJECT
public:
    QDateEdit* Edit1 = nullptr; // from
    QDateEdit* dt1 = nullptr;   // to
    QComboBox* DBLCBSzamlaszam = nullptr;
    QLineEdit* nap = nullptr;
    QCheckBox* ChBFestek = nullptr; // "Festéktakarékos nyomtatás"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Lista"
    QPushButton* BitBtn2 = nullptr; // "Vissza"
    Dataset* ADODSSajatBankok = nullptr;

    // The own accounts of the condominium as the combo lists them.
    static QString accountsSql();

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    explicit EgyenlegDialog(QWidget* parent);
    // The rows above the shared controls (the owner, the order).
    QWidget* top() const { return m_top; }
    // False when there is nothing to list (no owner chosen).
    virtual bool ready() const { return true; }
    virtual std::unique_ptr<EgyenlegReport> makeReport() const = 0;
    virtual QString excelSql() const = 0;
    virtual QVariantList excelParams() const = 0;
    virtual QString listName() const = 0;
    QString tolText() const;
    QString igText() const;

private:
    void fillAccounts();
    QWidget* m_top;
};

// "Egyenlegközlő" of one owner of one unit.
class TfrmPrmEgyenleg : public EgyenlegDialog
{
    Q_OBJECT
public:
    explicit TfrmPrmEgyenleg(QWidget* parent = nullptr);
    QComboBox* alb = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Csak a nem aktiv lakók"
    Dataset* tblAlbetet = nullptr;

    // The relationships offered: active ones, or those no longer active.
    static QString ownersSql(bool inactive);

public Q_SLOTS:
    void CheckBox1Click();

protected:
    void done(int r) override;
    bool ready() const override;
    std::unique_ptr<EgyenlegReport> makeReport() const override;
    QString excelSql() const override;
    QVariantList excelParams() const override;
    QString listName() const override { return QStringLiteral("Egyenlegközlő - egyedi"); }

private:
    int chosenRow() const;
};

// "Egyenlegközlő" of every owner with lines in the period.
class TfrmEgyenlegMind : public EgyenlegDialog
{
    Q_OBJECT
public:
    explicit TfrmEgyenlegMind(QWidget* parent = nullptr);
    QGroupBox* rg = nullptr; // " Rendezettség "
    QRadioButton* rgNev = nullptr;
    QRadioButton* rgCim = nullptr;
    QRadioButton* rgAlbszam = nullptr;
    int rgItemIndex() const;

protected:
    std::unique_ptr<EgyenlegReport> makeReport() const override;
    QString excelSql() const override;
    QVariantList excelParams() const override;
    QString listName() const override { return QStringLiteral("Egyenlegközlő - mind"); }
};

// The menu entries of the two dialogs.
void registerEgyenlegCommands();
