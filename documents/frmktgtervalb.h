#pragma once

#include "documents/ktgalb.h"

#include <QDialog>
#include <QList>

class Dataset;
class ExitChecks;
class QCheckBox;
class QComboBox;
class QPushButton;
class TMTDBGrid;

// The four windows of the cost plan per unit share one design: the units with their
// displayed owners, the chosen unit's split plan, and its printout or export for that unit
// or for all units. They differ in the factor, the texts and the residents' totals.
class TFrmKtgtervAlbBase : public QDialog
{
    Q_OBJECT
public:
    QComboBox* Targyev; // "Tárgyév:"
    TMTDBGrid* Lakogrid;
    TMTDBGrid* Grid;
    QList<QCheckBox*> c; // c1..c6
    QPushButton* prn;    // the chosen unit
    QPushButton* OKbtn;  // "Nyomtatás minden albetétre"
    QPushButton* Cancelbtn;
    Dataset* Lakok;
    Dataset* Ktg;

    KtgAlb::Kind kind() const { return m_kind; }
    int year() const;
    // The year step; false (with the message shown) when no year is chosen.
    bool TargyevExit();
    // The residents and units the window by residents read when it was activated.
    qint64 residents() const { return m_residents; }
    qint64 units() const { return m_units; }

public Q_SLOTS:
    void prnClick();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    TFrmKtgtervAlbBase(QWidget* parent, KtgAlb::Kind kind, const QString& caption,
                       const QString& reportTitle);
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LakokAfterScroll();
    void printOrExport(bool allUnits);
    QString listName(bool allUnits) const;
    QString description(bool allUnits) const;
    void showGrid();

    KtgAlb::Kind m_kind;
    QString m_reportTitle;
    int m_thazId;
    bool m_activated = false;
    qint64 m_residents = 0;
    qint64 m_units = 0;
    ExitChecks* m_checks;
};

// "Bevételek költségek albetétenként": the same share for every unit.
class TFrmKtgtervAlb : public TFrmKtgtervAlbBase
{
    Q_OBJECT
public:
    explicit TFrmKtgtervAlb(QWidget* parent = nullptr);
};

// By ownership share.
class TFrmKtgtervAlbTul : public TFrmKtgtervAlbBase
{
    Q_OBJECT
public:
    explicit TFrmKtgtervAlbTul(QWidget* parent = nullptr);
};

// By floor area.
class TFrmKtgtervAlbm2 : public TFrmKtgtervAlbBase
{
    Q_OBJECT
public:
    explicit TFrmKtgtervAlbm2(QWidget* parent = nullptr);
};

// By the number of residents.
class TFrmKtgtervAlblk : public TFrmKtgtervAlbBase
{
    Q_OBJECT
public:
    explicit TFrmKtgtervAlblk(QWidget* parent = nullptr);
};
