#include "masterdata/frmkiegvalasz.h"

#include "masterdata/kiegtips.h"

#include <QLineEdit>

TfrmKiegvalasz::TfrmKiegvalasz(QWidget* parent) : TKiegNameDialog(parent)
{
    setWindowTitle(QStringLiteral("Kiegészítő adatok választék"));
}

void TfrmKiegvalasz::FormActivate()
{
    if (EditMode == 1)
        Edit1->clear();
    TKiegNameDialog::FormActivate();
}

int TfrmKiegvalasz::duplicates(const QString& name) const
{
    return KiegTips::choiceNameCount(name, EditMode, TipsId, ValaszId);
}

QString TfrmKiegvalasz::duplicateText() const
{
    return QStringLiteral("Van már ilyen válasz lehetőség megadva!");
}

int TfrmKiegvalasz::write()
{
    return KiegTips::write(TipsId, ValaszId, Edit1->text(), 1, QLatin1Char('C'));
}
