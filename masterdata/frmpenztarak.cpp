#include "masterdata/frmpenztarak.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/codetable.h"
#include "masterdata/dblookupcombo.h"
#include "masterdata/ktghchoice.h"

#include <QGroupBox>
#include <QLineEdit>

namespace
{
// A cash desk is a row of the own accounts without a bank, of this account type.
constexpr int kPenztarTipus = 6;
} // namespace

TFrmPenztarak::TFrmPenztarak(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Pénzintézetek,Pénztárak/Pénztárak"));
    setRowKind(QStringLiteral("Pénztár"));
    Penztarnev = addTextField(QStringLiteral("Megnevezés*:"), 50);
    costCentres = new KtghChoice(GroupBox2, AktThazId);
    Koltseghely = costCentres->Koltseghely;
    ktgbtn = costCentres->ktgbtn;
    addField(QStringLiteral("Költséghely:"), costCentres->row());
    addFieldCheck(Penztarnev, [this] { return PenztarnevCheck(); });
    costCentres->open();

    Dataset* ds = dm->Penztarak_View;
    ds->close();
    ds->setSql(QStringLiteral("Select * From PENZTARAK_VIEW Where THAZID = ?"), {AktThazId});
    setList(ds, QStringLiteral("ID"));
    setProcedures(QStringLiteral("SAJAT_BANKOK_INSERT"), QStringLiteral("ID"),
                  QStringLiteral("NEWID"), QStringLiteral("SAJAT_BANKOK_DELETE"),
                  QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Pénztárnév")}});
    FormCreate();
}

QString TFrmPenztarak::PenztarnevCheck() const
{
    if (Penztarnev->text().isEmpty())
        return QStringLiteral("A pénztárnév megadása kötelező!");
    // The name is compared in upper case by the procedure, with the condominium's bank
    // accounts as well as its cash desks.
    return CodeTable::probe(QStringLiteral("IS_PENZTAR_DUPLICATED"),
                            {{QStringLiteral("NEV"), Penztarnev->text()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())},
                             {QStringLiteral("THAZID"), AktThazId}});
}

void TFrmPenztarak::Fill(bool blank)
{
    Penztarnev->setText(blank ? QStringLiteral("Pénztár")
                              : list()->value(QStringLiteral("NEV")).toString());
    Koltseghely->setKeyValue(blank ? QVariant() : list()->value(QStringLiteral("KTGH")));
}

QVariantMap TFrmPenztarak::writeParams() const
{
    return {{QStringLiteral("BANKID"), QVariant()},
            {QStringLiteral("BANKSZAM"), QStringLiteral("")},
            {QStringLiteral("TIPUS"), kPenztarTipus},
            {QStringLiteral("NEV"), Penztarnev->text()},
            {QStringLiteral("KONYVKAPCS"), 0},
            {QStringLiteral("THAZID"), AktThazId},
            {QStringLiteral("KTGH"), Koltseghely->keyValue()}};
}

void TFrmPenztarak::FormClose()
{
    TCodeTableForm::FormClose();
    list()->close();
    costCentres->close();
}
