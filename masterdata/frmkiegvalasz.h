#pragma once

#include "masterdata/kiegnamedialog.h"

// "Kiegészítő adatok választék": adds (EditMode 1, ValaszId -1) or changes (EditMode 2) a
// choice of the type TipsId; ResultId is the choice's number written, ValaszId after Cancel.
class TfrmKiegvalasz : public TKiegNameDialog
{
    Q_OBJECT
public:
    explicit TfrmKiegvalasz(QWidget* parent = nullptr);

    int ValaszId = 0;

protected:
    QString duplicateRefusal(const QString& name) const override;
    int write() override;
    int cancelResult() const override { return ValaszId; }
    void FormActivate() override;
};
