#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class Dataset;
class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class TMTDBGrid;

// "FIZETÉSI FELSZÓLÍTÁS": the one-page letter of an owner's debt up to a date, with the
// legal notice.
class Trepfizetesifelsz : public Report
{
public:
    Trepfizetesifelsz();
    ~Trepfizetesifelsz() override;

    int AlbId = 0;
    int LakoId = 0;
    QString DatumText; // "yyyy.mm.dd", printed in the letter
    QDate Datum;       // the cut-off of the query

    std::unique_ptr<Dataset> qryEgyenleg;
    ReportItem* haznev = nullptr;
    ReportItem* hazvaros = nullptr;
    ReportItem* hazutca = nullptr;
    ReportItem* datum = nullptr;

    // The legal notice, line by line.
    static QStringList legalNotice();

private:
    DatasetReportSource m_source;
    QString m_varos;
};

// The Word letters of the reminder: one letter per debtor filled from a template, the
// letters joined page after page into one document. The filling lives beside the other
// Word letters; it is attached at start.
namespace FizFelszMerge {

struct Debtor {
    int albId = 0;
    int lakoId = 0;
    QString lako;
    double tartozas = 0;
};

using MakeFn = std::function<bool(const QString& templatePath, int thazId,
                                  const QVector<Debtor>& debtors, const QDate& datum,
                                  const QString& outPath, QString* error,
                                  const std::function<void()>& step)>;
void setMaker(MakeFn fn);
// The template folder ("sablonok" of the program folder, with the shipped templates).
void setTemplateFolder(std::function<QString()> fn);
QString templateFolder();

// Fills the letters into outPath; false with the reason when no filling is attached or it
// failed.
bool make(const QString& templatePath, int thazId, const QVector<Debtor>& debtors,
          const QDate& datum, const QString& outPath, QString* error,
          const std::function<void()>& step = {});

} // namespace FizFelszMerge

// "Fizetési felszólítás": the debtors of the current condominium up to a date, the printed
// letter of the current one and the Word letters of one or every debtor.
class TfrmFizFelsz : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFizFelsz(QWidget* parent = nullptr);
    ~TfrmFizFelsz() override;

    QLabel* Label1 = nullptr;
    TMTDBGrid* MTDBGrid1 = nullptr;
    QDateEdit* dt = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Minden lakóra (WORD dokumentum)"
    QPushButton* BitBtn3 = nullptr; // "Word"
    QPushButton* BitBtn1 = nullptr; // "Nyomtat"
    QProgressBar* pb = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Vissza"
    Dataset* qryAdosok = nullptr;

    // The debtors up to a date: unit and resident pairs whose lines sum to a debt. The
    // condominium is filtered before grouping, so only its own lines are read.
    static QString debtorsSql();
    static QVariantList debtorsParams(int thazId, const QDate& date);

public Q_SLOTS:
    void FormCreate();
    void dtCloseUp();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void requery();
};

void registerFizFelszCommand();
