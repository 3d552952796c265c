#pragma once

#include "reports/perioddialog.h"

#include <QVariant>
#include <memory>

class Dataset;

// "Pénztár és Időszak megadása": a period and one bank account or cash desk of the list
// `bnk` (rows of Sbv: ID, PFORG, NEV...), whose SQL the caller sets. No year check. The
// caller reads ResultCode (1 OK, 2 Cancel), bankKey(), Datefrom, Dateto and Akt_haz.
class TFrmIdobnk : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdobnk(QWidget* parent = nullptr);
    ~TFrmIdobnk() override;

    QLabel* BnkCap;       // "Pénztár*:"; the callers set "Bank:" or "Pénztár:"
    QComboBox* bankid;    // the chosen account or cash desk
    QCheckBox* Akt_haz;   // "Aktuális ház", hidden unless a caller shows it
    std::unique_ptr<Dataset> bnk; // the list; the shared cash-desk list by default

    // The chosen row's ID; null when none.
    QVariant bankKey() const;
    // Preselects a row; kept when the list is read on showing.
    void setBankKey(const QVariant& id);
    // Removes the chooser (lists of every account: period only).
    void hideChooser();

public Q_SLOTS:
    void OKbtnClick() override;
    void CancelbtnClick() override;
    void bankidExit();

protected:
    enum class Defaults { ManagementStart, YearStart };
    enum class ListOrder { Sorted, AsOpened };
    TFrmIdobnk(QWidget* parent, const QString& caption, const QString& listField,
               Defaults defaults, ListOrder order);
    // The period and the list, at every activation.
    virtual void FormActivate();
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillList();

    QString m_listField;
    Defaults m_defaults;
    ListOrder m_order;
    QVariant m_preset;
};

// "Bank ktgh nélkül": a bank account and a period for the list of items without cost
// centre.
class TfrmBnkWOKtgh : public TFrmIdobnk
{
    Q_OBJECT
public:
    explicit TfrmBnkWOKtgh(QWidget* parent = nullptr);
};

// "Pénztár ktgh nélkül": the same for a cash desk; the list stays as the caller opened it.
class TfrmPztWOKtgh : public TFrmIdobnk
{
    Q_OBJECT
public:
    explicit TfrmPztWOKtgh(QWidget* parent = nullptr);
};
