/*
 * Edits one choice of a supplementary data type on the shared name dialog. Both the duplicate test
 * and the write go through KiegTips with the type number TipsId and the choice number ValaszId.
 */
#include "masterdata/frmkiegvalasz.h"

#include "masterdata/kiegtips.h"

#include <QLineEdit>

TfrmKiegvalasz::TfrmKiegvalasz(QWidget* parent) : TKiegNameDialog(parent)
{
    setWindowTitle(QStringLiteral("Kiegészítő adatok választék"));
}

void TfrmKiegvalasz::FormActivate()
{
    // In add mode the name field is emptied before the base activation runs.
    if (EditMode == 1)
        Edit1->clear();
    TKiegNameDialog::FormActivate();
}

QString TfrmKiegvalasz::duplicateRefusal(const QString& name) const
{
    return KiegTips::choiceNameRefusal(name, EditMode, TipsId, ValaszId);
}

int TfrmKiegvalasz::write()
{
    return KiegTips::write(TipsId, ValaszId, Edit1->text(), 1, QLatin1Char('C'));
}
