/*
 * Runs the three trial balance commands. Each asks for the period in TFrmIdo and, unless
 * cancelled, loads the rows into a TRptfokiv. It sets the header, shape and period label and the
 * export fields, then hands the report to ReportFrame for the spreadsheet or print.
 * registerFokivCommands binds each menu item name to its click function.
 */
#include "reports/fokivcommands.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "reports/frmido.h"
#include "reports/reportframe.h"
#include "reports/rptfokiv.h"

#include <QCheckBox>
#include <QDateEdit>

namespace FokivLists
{

// Both boxes are shown and ticked before the dialog runs. A ResultCode of 2 is treated as cancel,
// and *o is written only when the dialog was not cancelled.
bool ask(QWidget* owner, Options* o)
{
    TFrmIdo dlg(owner);
    dlg.nt->show();
    dlg.nzt->show();
    dlg.nt->setChecked(true);
    dlg.nzt->setChecked(true);
    dlg.exec();
    if (dlg.ResultCode == 2)
        return false;
    o->from = dlg.Datefrom->date();
    o->to = dlg.Dateto->date();
    o->hideZero = dlg.nt->isChecked();
    o->withoutClosing = dlg.nzt->isChecked();
    return true;
}

void run(QWidget* owner, const QString& listName, FokivShape shape, const Options& o)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptfokiv r;
        r.NullasRejt = o.hideZero;
        // The rows are loaded first, because setExportFields labels and hides fields of the
        // dataset this opens.
        FokivQuery::load(*r.Ds, AktThazId, o.from, o.to, o.withoutClosing);
        ReportFrame::setCondominiumHeader(r);
        r.setShape(shape);
        r.Idoszak->setText(FokivQuery::periodLabel(o.from, o.to));
        FokivQuery::setExportFields(*r.Ds, shape);
        ReportFrame::excelOrPrint(r, *r.Ds, owner, listName, FokivQuery::periodFilter(o.from, o.to),
                                  &guard);
    });
}

} // namespace FokivLists

namespace
{

void command(QWidget* owner, const QString& listName, FokivShape shape)
{
    FokivLists::Options o;
    if (FokivLists::ask(owner, &o))
        FokivLists::run(owner, listName, shape, o);
}

} // namespace

void Fknyvikivonat1Click(QWidget* owner, const QString& listName)
{
    command(owner, listName, FokivShape::Detailed);
}

void Fknyvikivonatgyjtszmlkra1Click(QWidget* owner, const QString& listName)
{
    command(owner, listName, FokivShape::Collective);
}

void Fknyvikivonatsszest1Click(QWidget* owner, const QString& listName)
{
    command(owner, listName, FokivShape::Summary);
}

void registerFokivCommands()
{
    const struct {
        const char* item;
        void (*click)(QWidget*, const QString&);
    } commands[] = {{"Fknyvikivonat1", Fknyvikivonat1Click},
                    {"Fknyvikivonatgyjtszmlkra1", Fknyvikivonatgyjtszmlkra1Click},
                    {"Fknyvikivonatsszest1", Fknyvikivonatsszest1Click}};
    for (const auto& c : commands) {
        // The function pointer is copied into the lambda, because the commands array is local and
        // is gone once registration returns.
        const auto click = c.click;
        CommandTable::registerOpener(
            QString::fromLatin1(c.item),
            [click](const CommandContext& ctx) { click(ctx.owner(), ctx.listName()); });
    }
}
