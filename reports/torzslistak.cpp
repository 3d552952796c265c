#include "reports/torzslistak.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "reports/reportframe.h"
#include "reports/rptcust.h"
#include "reports/rptjc.h"

namespace {

// Name, town and street of the current condominium for the page headers.
template <class Rpt>
void condominiumHeader(Rpt& rpt)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NEV, VAROS, UTCA from THAZ where ID = ?"), {AktThazId});
    if (!rs.isEmpty())
        rpt.setCondominium(rs.value(0, QStringLiteral("NEV")).toString(),
                           rs.value(0, QStringLiteral("VAROS")).toString(),
                           rs.value(0, QStringLiteral("UTCA")).toString());
}

} // namespace

void Partnerekadatai1Click(QWidget* owner, const QString& caption)
{
    ListJobGuard guard(owner, false);
    try {
        TRptcust rpt;
        condominiumHeader(rpt);
        rpt.openData();
        ReportFrame::excelOrPrint(rpt, *rpt.cust, owner, caption, QString(), &guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        Dialogs::error(owner, e.userText());
    }
}

void Jogcmekadatai1Click(QWidget* owner, const QString& caption)
{
    ListJobGuard guard(owner, false);
    try {
        TRptJc rpt;
        condominiumHeader(rpt);
        rpt.openData(AktFkvTipus);
        ReportFrame::excelOrPrint(rpt, *rpt.Ds, owner, caption, QString(), &guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        Dialogs::error(owner, e.userText());
    }
}
