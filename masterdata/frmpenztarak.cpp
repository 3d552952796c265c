#include "masterdata/frmpenztarak.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/konyvkapcschoice.h"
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
    // Not set by the window as first designed: without it every posting of the desk's cash
    // days was one-sided.
    ledger = new KonyvkapcsChoice(GroupBox2, AktFkvTipus == 1);
    Konyvkapcs = ledger->Konyvkapcs;
    addField(ledger->label(), Konyvkapcs);
    addFieldCheck(Penztarnev, [this] { return PenztarnevCheck(); });
    costCentres->open();
    ledger->open();

    Dataset* ds = dm->Penztarak_View;
    ds->close();
    // The view lacks the ledger account; it comes from the table beside it.
    ds->setSql(QStringLiteral("Select V.*, B.KONYVKAPCS From PENZTARAK_VIEW V join SAJAT_BANKOK B "
                              "on B.ID = V.ID Where V.THAZID = ?"),
               {AktThazId});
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
    ledger->setKey(blank ? QVariant() : list()->value(QStringLiteral("KONYVKAPCS")));
}

QVariantMap TFrmPenztarak::writeParams() const
{
    return {{QStringLiteral("BANKID"), QVariant()},
            {QStringLiteral("BANKSZAM"), QStringLiteral("")},
            {QStringLiteral("TIPUS"), kPenztarTipus},
            {QStringLiteral("NEV"), Penztarnev->text()},
            {QStringLiteral("KONYVKAPCS"), ledger->key().isNull() ? QVariant(0) : ledger->key()},
            {QStringLiteral("THAZID"), AktThazId},
            {QStringLiteral("KTGH"), Koltseghely->keyValue()}};
}

void TFrmPenztarak::FormClose()
{
    TCodeTableForm::FormClose();
    list()->close();
    costCentres->close();
    ledger->close();
}
