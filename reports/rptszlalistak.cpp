/*
 * Runs the three invoice-list menu commands. Each one shows a period dialog, copies its controls
 * into SzlaListParams, builds a parametrised query and its heading texts through SzlaLists, and
 * hands the report with its opened dataset to ReportFrame for the spreadsheet or the print. The
 * dialog lives in its own scope, so it is gone before the ListJobGuard is created. A DbError
 * raised while querying is caught, the guard is told that a dialog follows, and the error is
 * shown. registerInvoiceListCommands binds the commands to their menu names.
 */
#include "reports/rptszlalistak.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"
#include "reports/frmidoszla.h"
#include "reports/reportframe.h"
#include "reports/rptlikvid.h"
#include "reports/rptszla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// The date column of a kind of period in LIKVID.
QString likvidDate(int idosz)
{
    // Any idosz other than 1 to 3, including 0 and out-of-range values, falls back to the
    // completion date szlatelj.
    switch (idosz) {
    case 1:
        return QStringLiteral("szlakelt");
    case 2:
        return QStringLiteral("fizhat");
    case 3:
        return QStringLiteral("datum");
    default:
        return QStringLiteral("szlatelj");
    }
}

QString periodKindText(int idosz)
{
    // Uses the same fallback as likvidDate, so the printed text always names the column that was
    // filtered on.
    switch (idosz) {
    case 1:
        return QStringLiteral(" a számla kelte szetrint");
    case 2:
        return QStringLiteral(" a fizetési határidő szetrint");
    case 3:
        return QStringLiteral(" a könyvelés dátuma szetrint");
    default:
        return QStringLiteral(" a teljesítés dátuma szetrint");
    }
}

// Period, partner, direction and open groups: what the two settlement lists share.
void likvidConditions(const SzlaListParams& p, SzlaListQuery& q)
{
    // Both placeholders use the same column, with the upper bound first, so the values are bound
    // as to, then from. Example: idosz 2 gives "(Likvid.fizhat <= ?) and (Likvid.fizhat >= ?)".
    // The caller's SQL must end ready for a condition.
    q.sql += QStringLiteral("(Likvid.%1 <= ?) and (Likvid.%1 >= ?)").arg(likvidDate(p.idosz));
    q.params << p.to << p.from;
    // A null partner adds no condition, so every partner is listed.
    if (!p.partner.isNull()) {
        q.sql += QStringLiteral(" and Likvid.partnerid = ?");
        q.params << p.partner;
    }
    q.sql += p.kimeno ? QStringLiteral(" and Likvid.MPS = 'K' ")
                      : QStringLiteral(" and Likvid.MPS = 'B' ");
    // Open only: the rows whose sumt and sumk differ.
    if (p.nyitott)
        q.sql += QStringLiteral(" and Likvid.sumt <> Likvid.sumk ");
}

QString direction(const SzlaListParams& p)
{
    return p.kimeno ? QStringLiteral("Kimenő ") : QStringLiteral("Beérkezett ");
}

SzlaListParams readDialog(const TFrmIdoszla& d)
{
    SzlaListParams p;
    p.kimeno = d.kszla->isChecked();
    p.from = d.Datefrom->date();
    p.to = d.Dateto->date();
    p.partner = d.custKey();
    p.nyitott = d.Nyitott->isChecked();
    p.idosz = d.idoszIndex();
    p.szlsrt = d.szlsrtIndex();
    p.szlsrtText = d.szlsrtText();
    return p;
}

// Shows the dialog; false when it was cancelled.
bool askParams(TFrmIdoszla& d, SzlaListParams& p)
{
    // Only a result code of 2 counts as a cancel; on a cancel, p is left untouched.
    d.exec();
    if (d.ResultCode == 2)
        return false;
    p = readDialog(d);
    return true;
}

// Opens the list's data, then the spreadsheet question and the export or the print.
template <class Rpt>
void runList(QWidget* owner, const QString& caption, Rpt& rpt, const SzlaListQuery& q,
             const SzlaListParams& p, ListJobGuard& guard)
{
    // The SQL must be set before open; open can throw a DbError, which the calling command
    // catches.
    rpt.Ds->setSql(q.sql, q.params);
    rpt.Ds->open();
    // The spreadsheet subtitle comes from excelSubtitle, which carries only the dates, not the
    // kind of period or the order.
    ReportFrame::excelOrPrint(rpt, *rpt.Ds, owner, caption, SzlaLists::excelSubtitle(p),
                              &guard);
}

} // namespace

namespace SzlaLists {

SzlaListQuery likvid(const SzlaListParams& p, int thazId)
{
    // thazId is the first placeholder, so it is bound first; likvidConditions then appends its
    // part after the trailing "and ".
    SzlaListQuery q{QStringLiteral("Select Likvid.* from likvid where (Thazid = ?) and "),
                    {thazId}};
    likvidConditions(p, q);
    q.sql += QStringLiteral(" order by nev,hbbizszam,pontid");
    return q;
}

SzlaListQuery likvidAll(const SzlaListParams& p)
{
    // Has no condominium filter; Thaz_View supplies Listas for each row. The empty params list
    // means the first bound value is the upper date.
    SzlaListQuery q{QStringLiteral("Select th.Listas, Likvid.* from likvid Inner Join Thaz_View "
                                   "Th On Likvid.ThazId = Th.Id where "),
                    {}};
    likvidConditions(p, q);
    q.sql += QStringLiteral(" order by Likvid.nev,Th.Listas,likvid.ev,Likvid.Szamlaszam");
    return q;
}

SzlaListQuery szlaRegister(const SzlaListParams& p, int thazId)
{
    // kDates is indexed by idosz, in the same meaning as likvidDate (0 completion, 1 issue, 2
    // payment deadline, 3 booking). kOrders is indexed by szlsrt.
    static const char* const kDates[] = {"s.Szlatelj", "s.Szlakelt", "s.Fizhat", "s.bizdatum"};
    static const char* const kOrders[] = {" order by s.ev,s.BIZSZAM", " order by s.Szlakelt",
                                          " order by s.Szlatelj", " order by s.Fizhat"};
    // Indices outside 0 to 3 fall back to 0. For example, idosz 7 filters on s.Szlatelj and szlsrt
    // -1 orders by year and number.
    const int kind = p.idosz >= 0 && p.idosz < 4 ? p.idosz : 0;
    const int order = p.szlsrt >= 0 && p.szlsrt < 4 ? p.szlsrt : 0;
    SzlaListQuery q;
    // The direction picks the table: KISZLAF for outgoing and BESZLAF for incoming. Only rows with
    // a positive year and number are listed. The column and the order come from the fixed tables
    // above; only the values are bound.
    q.sql = QStringLiteral("SELECT ev,BIZSZAM sorszam,SZLAKELT,SZLATELJ, FIZHAT,SZAMLASZAM, "
                           "(Select nev from partnerek where id = s.partnerid) nev,NETTOFT, "
                           "AFAFT, BRUTTOFT ")
            + (p.kimeno ? QStringLiteral("FROM KISZLAF s ") : QStringLiteral("FROM BESZLAF s "))
            + QStringLiteral("Where Thazid = ? and ev > 0 and Bizszam > 0 ")
            + QStringLiteral(" and (%1 BetWeen ? and ?)").arg(QLatin1String(kDates[kind]))
            + QLatin1String(kOrders[order]);
    // The values follow the placeholders in order. Unlike likvid, BETWEEN takes from before to.
    q.params = {thazId, p.from, p.to};
    return q;
}

QString likvidTitle(const SzlaListParams& p)
{
    // Example: kimeno true and nyitott false give "Kimenő Számlák adatai (minden számla)".
    return direction(p) + QStringLiteral("Számlák adatai")
           + (p.nyitott ? QStringLiteral(" (csak a nyitott számlák)")
                        : QStringLiteral(" (minden számla)"));
}

QString likvidPeriod(const SzlaListParams& p)
{
    return QStringLiteral("Időszak: ") + dateText(p.from) + QStringLiteral("-tól ")
           + dateText(p.to) + QStringLiteral("-ig") + periodKindText(p.idosz);
}

QString registerTitle(const SzlaListParams& p)
{
    return direction(p) + QStringLiteral(" számlák nyilvántartási adatai");
}

QString registerPeriod(const SzlaListParams& p)
{
    // Two lines, the period with its kind and then the chosen order's text, which fill the
    // two-line Idoszak item.
    return QStringLiteral("Időszak: ") + dateText(p.from) + QStringLiteral(" - ") + dateText(p.to)
           + periodKindText(p.idosz) + QLatin1Char('\n') + QStringLiteral("Rendezettség: ")
           + p.szlsrtText;
}

QString excelSubtitle(const SzlaListParams& p)
{
    return QStringLiteral("Időszak: ") + dateText(p.from) + QLatin1Char('-') + dateText(p.to);
}

} // namespace SzlaLists

void Szmlkadatai1Click(QWidget* owner, const QString& caption)
{
    SzlaListParams p;
    {
        TFrmIdoszla d(owner);
        // Only the start-date label and field are switched on here; the dialog's other controls
        // keep their own visibility.
        d.Label1->setVisible(true);
        d.Datefrom->setVisible(true);
        if (!askParams(d, p))
            return;
    }
    ListJobGuard guard(owner);
    try {
        // The report is built inside try, so it is destroyed before the catch shows the error.
        TRptLikvid rpt;
        ReportFrame::setCondominiumHeader(rpt);
        rpt.setListTitle(SzlaLists::likvidTitle(p));
        rpt.Idoszak->setText(SzlaLists::likvidPeriod(p));
        runList(owner, caption, rpt, SzlaLists::likvid(p, AktThazId), p, guard);
    } catch (const DbError& e) {
        // The guard is told before the error dialog opens.
        guard.beforeDialog();
        showDbError(owner, e);
    }
}

void Szmlanyilvntarts1Click(QWidget* owner, const QString& caption)
{
    SzlaListParams p;
    {
        TFrmIdoszla d(owner);
        // szlaRegister ignores partner and nyitott, so their controls are hidden while both dates
        // and the order are shown.
        for (QWidget* w : {static_cast<QWidget*>(d.Label1), static_cast<QWidget*>(d.Datefrom),
                           static_cast<QWidget*>(d.Label2), static_cast<QWidget*>(d.Dateto),
                           static_cast<QWidget*>(d.szlsrt)})
            w->setVisible(true);
        for (QWidget* w : {static_cast<QWidget*>(d.BnkCap), static_cast<QWidget*>(d.Cust),
                           static_cast<QWidget*>(d.Nyitott)})
            w->setVisible(false);
        if (!askParams(d, p))
            return;
    }
    ListJobGuard guard(owner);
    try {
        TRptSzla rpt;
        ReportFrame::setCondominiumHeader(rpt);
        rpt.setListTitle(SzlaLists::registerTitle(p));
        rpt.Idoszak->setText(SzlaLists::registerPeriod(p));
        runList(owner, caption, rpt, SzlaLists::szlaRegister(p, AktThazId), p, guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        showDbError(owner, e);
    }
}

void Szmlkadatai2Click(QWidget* owner, const QString& caption)
{
    SzlaListParams p;
    {
        TfrmIdoszla2 d(owner);
        if (!askParams(d, p))
            return;
    }
    ListJobGuard guard(owner);
    try {
        TRptLikvidAll rpt;
        // The representative's name and address are read for the current AktThazId. If there is no
        // row, setRepresentative is skipped and no condominium header is set.
        const RowSet rs = Session::conn().select(
            QStringLiteral("select KOZ_KEP_NEV, KOZ_KEP_CIM from THAZ where ID = ?"), {AktThazId});
        if (!rs.isEmpty())
            rpt.setRepresentative(rs.value(0, QStringLiteral("KOZ_KEP_NEV")).toString(),
                                  rs.value(0, QStringLiteral("KOZ_KEP_CIM")).toString());
        rpt.setListTitle(SzlaLists::likvidTitle(p));
        rpt.Idoszak->setText(SzlaLists::likvidPeriod(p));
        runList(owner, caption, rpt, SzlaLists::likvidAll(p), p, guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        showDbError(owner, e);
    }
}

void registerInvoiceListCommands()
{
    // The menu name Szmlkadatai3 opens Szmlkadatai1Click; the other two names match their
    // functions.
    CommandTable::registerOpener(QStringLiteral("Szmlkadatai3"), [](const CommandContext& ctx) {
        Szmlkadatai1Click(ctx.owner(), ctx.listName());
    });
    CommandTable::registerOpener(QStringLiteral("Szmlanyilvntarts1"),
                                 [](const CommandContext& ctx) {
                                     Szmlanyilvntarts1Click(ctx.owner(), ctx.listName());
                                 });
    CommandTable::registerOpener(QStringLiteral("Szmlkadatai2"), [](const CommandContext& ctx) {
        Szmlkadatai2Click(ctx.owner(), ctx.listName());
    });
}
