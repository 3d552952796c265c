#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"

void Tdm::openStartDatasets()
{
    if (!Tbl)
        Tbl = new Dataset(this);
    if (!Years)
        Years = new Dataset(this);
    if (!tblZevek)
        tblZevek = new Dataset(this);
    Tbl->setSql(QStringLiteral("select * from THAZ where KEZELES_VEGE = '1899.12.30' order by NEV"));
    Tbl->open();
    Years->setSql(QStringLiteral("select EV from YEARS order by EV"));
    Years->open();
    AktFkvTipus = Tbl->isEmpty() ? 0 : Tbl->value(QStringLiteral("FKV_TIPUS")).toInt();
    tblZevek->setSql(QStringLiteral("select * from ZARAS"));
    tblZevek->open();
}
