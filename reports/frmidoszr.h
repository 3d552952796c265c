#pragma once

#include "reports/perioddialog.h"

#include <QVariant>

class Dataset;
class QComboBox;

// "Fkv. számlaszám és Időszak megadása": a ledger account and the whole working year.
// Returns 1 for "Elfogad" and 2 for "Mégsem".
class TFrmIdoszr : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdoszr(QWidget* parent = nullptr);

    QComboBox* Fkvid;   // "Főkönyvi számla:", key ID, list FRNEV
    QVariant ParentId;  // PARENTID of the chosen account, Null when none
    QVariant Fa;        // FA of the chosen account, Null when none
    // The chosen account's ID, Null when none.
    QVariant FkvidKey() const;

public Q_SLOTS:
    void OKbtnClick() override;
    void CancelbtnClick() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void FkvidChange();
    Dataset* m_accounts;
    bool m_opened = false;
};
