/*
 * Edits unit characters on the shared unit code-table form. The base form is given the view query,
 * the insert, delete and duplicate-check procedures, and the label of the name. This window adds
 * the Lakás / Nem lakás radio choice. Fill and writeParams extend the base ones with LAKASTIP,
 * stored as the radio index.
 */
#include "masterdata/frmalbetetjelleg.h"

#include "core/controls/radiogroup.h"
#include "core/dataset.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TFrmAlbetetJelleg::TFrmAlbetetJelleg(QWidget* parent)
    : TUnitCodeTable(parent, QStringLiteral("select * from ALB_JELLEG_VIEW"),
                     {QStringLiteral("ALB_JELLEG_INSERT"), QStringLiteral("ALB_JELLEG_DELETE"),
                      QStringLiteral("IS_ALB_JELLEG_DUPLICATED")},
                     QStringLiteral("Albetét jellege*:"),
                     QStringLiteral("Adja meg az Albetét jellegét. A mező kitöltése kötelező! "
                                    "(Max 20 karakter)"))
{
    setWindowTitle(QStringLiteral("Kódtárak\\Általános Kódtárak\\Albetét Jellegek"));
    setRowKind(QStringLiteral("Albetét jelleg"));
    GroupBox2->setTitle({});
    LAKASTIP = new RadioGroup({QStringLiteral("&Lakás"), QStringLiteral("&Nem lakás")}, 2,
                              GroupBox2);
    addField(QStringLiteral("Helyiség &típusa *: "), LAKASTIP,
             QStringLiteral("A helység típusának kiválasztása"));
    addFieldCheck(LAKASTIP, [this] { return LAKASTIPCheck(); });
    Kereses->setToolTip(QStringLiteral("Abban az oszlopban keresi a megadott elemet, "
                                       "amelyikbe belekattintottunk. "));
    KeresLabel->setToolTip(Kereses->toolTip());
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Albetét jellege")},
                {QStringLiteral("LKTIP"), QStringLiteral("Helyiségtípus")}});
    FormCreate();
}

QString TFrmAlbetetJelleg::LAKASTIPCheck() const
{
    // Index -1 means nothing is chosen. A null LAKASTIP in a row produces it.
    return LAKASTIP->itemIndex() < 0 ? QStringLiteral("Lakástípus megadása kötelező") : QString();
}

void TFrmAlbetetJelleg::Fill(bool blank)
{
    TUnitCodeTable::Fill(blank);
    if (blank) {
        // A new row starts with index 0, "Lakás".
        LAKASTIP->setItemIndex(0);
        return;
    }
    const QVariant v = Tbl->value(QStringLiteral("LAKASTIP"));
    // A null column leaves nothing chosen (-1). Otherwise the stored number is used as the index
    // directly.
    LAKASTIP->setItemIndex(v.isNull() ? -1 : v.toInt());
}

QVariantMap TFrmAlbetetJelleg::writeParams() const
{
    QVariantMap p = TUnitCodeTable::writeParams();
    // The radio index is written as it stands, with 0 for a flat and 1 for a non-flat.
    p.insert(QStringLiteral("LAKASTIP"), LAKASTIP->itemIndex());
    return p;
}

bool TFrmAlbetetJelleg::keepsNavKeys(QWidget* w) const
{
    // The arrow keys move between the kinds.
    return w && LAKASTIP->isAncestorOf(w);
}
