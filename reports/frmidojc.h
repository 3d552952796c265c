#pragma once

#include "reports/ktglist.h"
#include "reports/perioddialog.h"

class Dataset;
class KtgnforgReport;
class QListWidget;

// "Költségnem lista paraméterek": the condominium's income and expenses of a period in one
// of five groupings (ListaMod), printed or sent to a spreadsheet; optionally with the bank
// and cash openings and closings. Stays open for further listings.
class TFrmIdoJc : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdoJc(QWidget* parent = nullptr);

    QString ListaMod; // "TET", "JC", "KTG", "KCS" or "FCS"; set before showing

    QLabel* LabelEv;
    QComboBox* Targyev; // key and list EV of the years
    QListWidget* mtip;  // kinds of cost, item index = kind code
    QLabel* LabelJc;
    QComboBox* Jcid;    // legal title (key ID, list JOGNEV); mode "TET" only
    QCheckBox* bpny;    // "Bank/Pénztár nyitó-záró adatokkal"
    Dataset* years;
    Dataset* jogcim;

    // The ticked kinds, ascending.
    QList<int> kinds() const;
    // The chosen year, 0 when none.
    int year() const;

public Q_SLOTS:
    void FormActivate();
    void TargyevClick();
    void TargyevExit();
    void JcidExit();
    void OKbtnClick() override;
    void CancelbtnClick() override;

protected:
    TFrmIdoJc(QWidget* parent, const QString& caption);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // What the cost-centre list changes.
    virtual bool checkMore() { return true; }
    virtual QVariant costCentre() const { return {}; }
    virtual QString reportTitle(KtgMode m) const;
    virtual QString excelName(KtgMode m) const;
    virtual void setUpBands(KtgnforgReport& r, KtgMode m, bool withBalances);

private:
    void build();
    bool m_activated = false;
};

// The ten income and expense commands of the lists menu (both dialogs).
void registerCostListCommands();
