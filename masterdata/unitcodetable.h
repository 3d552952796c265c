#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// The code tables that describe a unit (its character, ownership relation, comfort level):
// a name on a list of the window's own, written through the table's procedures. As a picker
// it returns the row left current in SelectedId (and TblID()).
class TUnitCodeTable : public TCodeTableForm
{
    Q_OBJECT
public:
    QLineEdit* Nev = nullptr;
    Dataset* Tbl = nullptr;

    // The ID of the list's current row; invalid on an empty list.
    QVariant TblID() const { return currentKey(); }
    // The name check of leaving Nev: only the duplicate probe (an empty name passes).
    QString nevCheck() const;

protected:
    struct Procs
    {
        QString insert;
        QString remove;
        QString probe;
    };
    TUnitCodeTable(QWidget* parent, const QString& listSql, const Procs& procs,
                   const QString& nevLabel, const QString& nevHint);

    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    QString repositionValue() const override;

private:
    QString m_probe;
};
