/*
 * Provides two code-table windows for cost data: cost-type groups, each tied to a kind from the
 * shared KtgTip list, and cost types, each tied to a group from the shared KtgNTip list. Each
 * window has a name field checked by costNameCheck and a lookup that must hold a value, binds its
 * list to a shared dataset, and names its insert and delete procedures. On close, each window
 * closes its own list and the lookup's source list. The cost-type window can open the groups
 * window modally and reopens the group list afterwards.
 */
#include "masterdata/frmktgntip.h"

#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {


// Opens the dataset only when it is closed, so a list that another window already opened is not
// opened a second time.
void openIfClosed(Dataset* ds)
{
    if (!ds->isOpen())
        ds->open();
}

} // namespace

QString costNameCheck(const QString& name, const QString& probeProc, int editMode,
                      const QVariant& currentKey)
{
    // A name of spaces only is refused as missing. Otherwise the name goes to the given probe
    // procedure in upper case, with the ID that CodeTable::probeKey derives from the edit mode and
    // the current key.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    return CodeTable::probe(probeProc,
                            {{QStringLiteral("NEV"), name.toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(editMode, currentKey)}});
}

// --- cost-type groups ---

TFrmKtgNtip::TFrmKtgNtip(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Jogcímek/Költségnem csoportok"));
    setRowKind(QStringLiteral("Költségnem csoport"));
    nev = addTextField(QStringLiteral("Megnevezés*:"), 50);
    tipus = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("Költség típus*:"), tipus);
    addFieldCheck(nev, [this] {
        return costNameCheck(nev->text(), QStringLiteral("IS_KTGNTIPNEV_DUPLICATED"), EditMode,
                             currentKey());
    });
    addFieldCheck(tipus, [this] {
        return tipus->hasValue() ? QString()
                                 : QStringLiteral("A költségnem típus megadása kötelező");
    });
    // The kind list is opened if needed before the combo takes it as its source.
    openIfClosed(dm->KtgTip);
    tipus->setListSource(dm->KtgTip, QStringLiteral("KOD"), QStringLiteral("NEV"), true);
    setList(dm->KtgNTip, QStringLiteral("ID"));
    setProcedures(QStringLiteral("KTGNTIP_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("KTGNTIP_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("megnevezés")},
                {QStringLiteral("TIPUSNEV"), QStringLiteral("Költség típus")}});
    FormCreate();
}

void TFrmKtgNtip::Fill(bool blank)
{
    nev->setText(blank ? QString() : list()->value(QStringLiteral("NEV")).toString());
    // For a new row the kind lookup gets key 0, not an empty value, and the tipus check then goes
    // by hasValue.
    tipus->setKeyValue(blank ? QVariant(0) : list()->value(QStringLiteral("TIPUS")));
}

QVariantMap TFrmKtgNtip::writeParams() const
{
    return {{QStringLiteral("NEV"), nev->text()}, {QStringLiteral("TIPUS"), tipus->keyValue()}};
}

void TFrmKtgNtip::FormClose()
{
    // The base close runs first; after it, the group list and the kind source list are closed.
    TCodeTableForm::FormClose();
    list()->close();
    dm->KtgTip->close();
}

// --- cost types ---

TFrmKtgNem::TFrmKtgNem(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Költségnemek"));
    setRowKind(QStringLiteral("Költségnem"));
    nev = addTextField(QStringLiteral("Megnevezés*:"), 50);
    // The group lookup and the "..." button share one row widget, and the combo takes the spare
    // width (stretch 1).
    auto* row = new QWidget(GroupBox2);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    tipus = new DbLookupCombo(row);
    ktgcsbtn = new QPushButton(QStringLiteral("..."), row);
    ktgcsbtn->setAutoDefault(false);
    ktgcsbtn->setFixedWidth(32);
    lay->addWidget(tipus, 1);
    lay->addWidget(ktgcsbtn);
    addField(QStringLiteral("Költségnem csoport*:"), row);
    // Only those who may keep the groups see the way to them.
    ktgcsbtn->setVisible(dm->get_all_jog(253) || dm->get_all_jog(1));
    connect(ktgcsbtn, &QPushButton::clicked, this, &TFrmKtgNem::ktgcsbtnClick);
    addFieldCheck(nev, [this] {
        return costNameCheck(nev->text(), QStringLiteral("IS_KTGNEMNEV_DUPLICATED"), EditMode,
                             currentKey());
    });
    addFieldCheck(tipus, [this] {
        return tipus->hasValue() ? QString()
                                 : QStringLiteral("A költségcsoport megadása kötelező");
    });
    openIfClosed(dm->KtgNTip);
    tipus->setListSource(dm->KtgNTip, QStringLiteral("ID"), QStringLiteral("NEV"), true);
    setList(dm->Ktgnem, QStringLiteral("ID"));
    setProcedures(QStringLiteral("KTGNEM_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("KTGNEM_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("megnevezés")},
                {QStringLiteral("TIPUSNEV"), QStringLiteral("Költség csoport")}});
    FormCreate();
}

void TFrmKtgNem::Fill(bool blank)
{
    nev->setText(blank ? QString() : list()->value(QStringLiteral("NEV")).toString());
    tipus->setKeyValue(blank ? QVariant(0) : list()->value(QStringLiteral("TIPUS")));
}

QVariantMap TFrmKtgNem::writeParams() const
{
    return {{QStringLiteral("NEV"), nev->text()}, {QStringLiteral("TIPUS"), tipus->keyValue()}};
}

void TFrmKtgNem::ktgcsbtnClick()
{
    // If flushExitCheck fails, the click opens nothing and leaves the edit as it is.
    if (!flushExitCheck())
        return;
    {
        // The groups window lives in its own block, so it is destroyed before the next step. Its
        // FormClose closes its list, which is this same dm->KtgNTip, so the group list has to be
        // opened again afterwards.
        TFrmKtgNtip groups(this);
        groups.exec();
    }
    // A group added there can be chosen at once.
    dm->KtgNTip->open();
}

void TFrmKtgNem::FormClose()
{
    TCodeTableForm::FormClose();
    list()->close();
    // The cost-type list and the group list behind the lookup are both closed after the base
    // close.
    dm->KtgNTip->close();
}
