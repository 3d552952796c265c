#pragma once

#include "reports/perioddialog.h"

#include <QVariant>
#include <memory>

class Dataset;
class QButtonGroup;
class QGroupBox;
class QRadioButton;

// "Számlák adatai": the parameters of the invoice lists of the current condominium:
// direction, partner, kind of period, period, only open invoices and (register) the order.
// The caller adjusts the visibility of the controls, shows it modally and reads ResultCode
// (2: cancelled) and the controls. The partner list is the dialog's own.
class TFrmIdoszla : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdoszla(QWidget* parent = nullptr);
    ~TFrmIdoszla() override;

    QRadioButton* kszla; // "Kimenő számlák"
    QRadioButton* bszla; // "Beérkezett számlák"
    QLabel* BnkCap;      // "Partner"
    QComboBox* Cust;
    QGroupBox* idosz;    // " Időszak típusa "
    QCheckBox* Nyitott;  // "Csak a nyitott számlák"
    QGroupBox* szlsrt;   // "Rendezettség" (hidden)

    // The chosen partner's ID; null for every partner.
    QVariant custKey() const;
    // The chosen item of a radio group, -1 when none.
    int idoszIndex() const;
    int szlsrtIndex() const;
    QString szlsrtText() const;
    // Chooses an item (-1: none), as a test or caller may.
    void setIdoszIndex(int i);
    void setSzlsrtIndex(int i);
    // The IDs of the partners the list offers, in their order.
    QVariantList partnerIds() const;

public Q_SLOTS:
    void OKbtnClick() override;
    void kszlaClick();
    void bszlaClick();
    // Leaving a group with no item chosen names it and keeps the focus there.
    void szlsrtExit();
    void idoszExit();

protected:
    enum class Variant { Condominium, AllCondominiums };
    TFrmIdoszla(QWidget* parent, Variant v);
    virtual void FormActivate();
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Reopens the partner list with a condition on TIPUS (empty: every partner).
    void reopenPartners(const QString& where);

private:
    QGroupBox* radioGroup(const QString& title, const QStringList& items, QButtonGroup*& g);

    Variant m_variant;
    QButtonGroup* m_idosz = nullptr;
    QButtonGroup* m_szlsrt = nullptr;
    std::unique_ptr<Dataset> m_partners;
};

// "Számlák adatai" for the list over every condominium: no order, the period visible, the
// incoming direction chosen at every activation.
class TfrmIdoszla2 : public TFrmIdoszla
{
    Q_OBJECT
public:
    explicit TfrmIdoszla2(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
};
