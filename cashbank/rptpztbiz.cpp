/*
 * Builds and prints the cash receipt or payment voucher. The constructor lays out a two-column
 * page. Its column header carries the condominium, the cash desk, the voucher number, the void
 * notice, the payee line and the amount line. A group on the copy number puts each copy in its own
 * column, with the signatures in that group's footer. PztVoucher::print reads the selected item
 * and picks the layout from its side. fill binds one union query that yields every item twice,
 * with PLD set to the counter and to the counter + 1, and sets the amount line. Only after the
 * user confirms a good print does raiseCopies add two to the counters.
 */
#include "cashbank/rptpztbiz.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

namespace {

constexpr double kColumn = 136; // (277 - 5) / 2
constexpr double kLine = 4.5;

// A caption followed by a dotted line for a signature.
void signature(ReportBand& b, double y, const QString& caption)
{
    // The caption takes the first 25 units. The dotted line starts just right of it and sits 3.5
    // below its top, so it runs under the text rather than through it.
    b.label(0, y, 25, kLine, caption);
    b.line(26, y + 3.5, 90, y + 3.5).setPen(0.2, Qt::DotLine);
}

// One selection of the voucher's items for a copy number; the copies differ only in it.
const char* const kCopySql =
    "select cast(? as integer) PLD, pzt.TETEL, th.NEV HAZ, th.IRSZAM || ' ' || th.VAROS VAROS, "
    "th.UTCA CIM, pzt.PBIZ BIZ, pzt.STORNO, ps.BANKNAP DATUM, pzt.FT, pzt.KULSOBIZ, "
    "sb.NEV PENZTARNEV, alb.NEV ALBNEV, pr.NEV PRNEV, pzt.MEGJ SZOVEG, pn.NEV "
    "from PZT pzt "
    "left join BNKSUM ps on pzt.PZTID = ps.ID "
    "left join THAZ th on pzt.THAZID = th.ID "
    "left join SAJAT_BANKOK sb on ps.BANKID = sb.ID "
    "left join PARTNEREK pr on pzt.PARTNERID = pr.ID "
    "left join ALBETETEK alb on pzt.ALBID = alb.ID "
    "left join PZTNEV pn on pn.THAZID = pzt.THAZID and pn.PZTID = pzt.PZTID "
    "and pn.PBIZ = pzt.PBIZ and pn.TKJEL = pzt.TKJEL "
    "where pzt.TKJEL = ? and pzt.PBIZ = ? and pzt.THAZID = ? and ps.EV = ? and ps.BANKID = ?";

} // namespace

TRptPztBiz::TRptPztBiz(bool payment) : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    // The same text serves as the report title and as the centred heading printed inside each
    // copy.
    const QString title = payment ? QStringLiteral("Kiadási pénztárbizonylat")
                                  : QStringLiteral("Bevételi pénztárbizonylat");
    setTitle(title);
    setFont(PageFont::of(8));
    page().setA4(true);
    // Two columns with a gap of 5. Together with the group's new-column setting below, each copy
    // fills one column.
    setColumns(2, 5);
    setDataSource(&m_source);

    // The header is 54 high. The table captions at 48 and the rule at 53 close it, so the detail
    // rows begin right below the rule.
    ReportBand& ch = columnHeader(54);
    ch.field(0, 0, 75, kLine, QStringLiteral("HAZ"));
    ch.field(0, 4, 75, kLine, QStringLiteral("VAROS"));
    ch.field(0, 8, 75, kLine, QStringLiteral("CIM"));
    ch.field(0, 13, 75, 5, QStringLiteral("PENZTARNEV")).setFont(PageFont::of(10, true, true));
    ch.label(78, 0, 26, 5, QStringLiteral("Bizonylatszám:")).setFont(PageFont::of(10));
    // The voucher number is zero-padded to six digits, e.g. 42 prints as 000042.
    ch.field(104, 0, 32, 5, QStringLiteral("BIZ"), QStringLiteral("000000"))
        .setFont(PageFont::of(10, true))
        .alignRight();
    ch.label(78, 6, 26, 5, QStringLiteral("Kelt:")).setFont(PageFont::of(10));
    ch.field(104, 6, 32, 5, QStringLiteral("DATUM")).setFont(PageFont::of(10)).alignRight();
    ch.label(0, 19, kColumn, 7, title).setFont(PageFont::of(14, true)).alignCenter();
    ch.computed(0, 27, kColumn, kLine,
                [](const ReportContext& c) {
                    // A non-zero STORNO marks a voided voucher. Otherwise the line prints empty
                    // but keeps its place in the layout.
                    return c.value(QStringLiteral("STORNO")).toInt() != 0
                               ? QStringLiteral("Rontott bizonylat")
                               : QString();
                })
        .setFont(PageFont::of(8, true, true))
        .alignCenter();
    ch.computed(0, 32, kColumn, kLine,
                [payment](const ReportContext& c) {
                    // A blank name falls back to a dotted line to be filled in by hand. The
                    // payment side wraps the name in its payout wording, while the receipt side
                    // puts the name before its paid-in wording.
                    QString nev = c.text(QStringLiteral("NEV")).trimmed();
                    if (nev.isEmpty())
                        nev = QStringLiteral("....................................");
                    return payment ? QStringLiteral("Pénztár fizessen ki ") + nev
                                         + QStringLiteral(" részére")
                                   : nev + QStringLiteral(" által (megbízásából) kifizetett");
                })
        .alignCenter();
    // Created empty here. fill sets its text before the report is prepared, and the double height
    // with word wrap lets a long amount in words take two lines.
    moneyStr = &ch.label(0, 37, kColumn, 2 * kLine, QString());
    moneyStr->alignCenter().setWordWrap();
    ch.label(0, 48, 10, kLine, QStringLiteral("Sor"));
    ch.label(11, 48, 69, kLine, QStringLiteral("Szöveg"));
    ch.label(81, 48, 24, kLine, QStringLiteral("Bizonylat"));
    ch.label(106, 48, 30, kLine, QStringLiteral("Összeg")).alignRight();
    ch.line(0, 53, kColumn, 53);

    // PLD is the query's first column and first sort key, so all items of one copy arrive
    // together. With setNewColumn, each change of copy starts the next column.
    ReportGroup& copy = addGroup(QStringLiteral("PLD"));
    copy.setNewColumn(true);

    ReportBand& d = detail(kLine);
    // The item number prints as two digits followed by a literal dot, e.g. 3 prints as 03.
    d.field(0, 0, 10, kLine, QStringLiteral("TETEL"), QStringLiteral("00\".\""));
    d.field(11, 0, 69, kLine, QStringLiteral("SZOVEG"));
    d.field(81, 0, 24, kLine, QStringLiteral("KULSOBIZ"));
    d.field(106, 0, 30, kLine, QStringLiteral("FT"), QStringLiteral(",0 Ft")).alignRight();

    ReportBand& f = copy.footer(26);
    // Aligned to the bottom, so the signatures close each column at the page foot however few
    // items the voucher has.
    f.setAlignToBottom(true);
    signature(f, 2, QStringLiteral("Utalványozó:"));
    signature(f, 8, QStringLiteral("Pénztáros:"));
    signature(f, 14, payment ? QStringLiteral("Átvevő:") : QStringLiteral("Befizető:"));
    // Prints PLD + 1 as two digits. With a counter of 0 the rows carry PLD 0 and 1, which print as
    // 01 and 02. After one confirmed print the counter is 2 and the copies print as 03 and 04.
    f.computed(0, 20, 40, kLine, [](const ReportContext& c) {
        return QStringLiteral("példány: ")
               + QString::number(c.value(QStringLiteral("PLD")).toInt() + 1)
                     .rightJustified(2, QLatin1Char('0'));
    });
}

TRptPztBiz::~TRptPztBiz() = default;

namespace PztVoucher {

// An unknown id returns an empty Selected with itemId 0, which print takes as nothing to print.
// The cash desk comes from the BNKSUM row of the item's day.
Selected selected(int itemId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select P.ID, P.PBIZ, P.TKJEL, P.PLD, S.BANKID from PZT P "
                       "left join BNKSUM S on S.ID = P.PZTID where P.ID = ?"),
        {itemId});
    Selected s;
    if (rs.isEmpty())
        return s;
    s.itemId = rs.value(0, QStringLiteral("ID")).toInt();
    s.pbiz = rs.value(0, QStringLiteral("PBIZ")).toInt();
    s.tkjel = rs.value(0, QStringLiteral("TKJEL")).toString();
    s.pld = rs.value(0, QStringLiteral("PLD")).toInt();
    s.bankId = rs.value(0, QStringLiteral("BANKID")).toInt();
    return s;
}

double total(const QString& tkjel, int pbiz, int thazId, int ev)
{
    // The sum is taken over the voucher's items in the given year. A voucher without rows gives a
    // null sum, which reads as 0.
    return Session::conn()
        .scalar(QStringLiteral("select sum(P.FT) from PZT P "
                               "inner join PENZTARSUM S on P.PZTID = S.ID "
                               "where P.TKJEL = ? and P.PBIZ = ? and P.THAZID = ? and S.EV = ?"),
                {tkjel, pbiz, thazId, ev})
        .toDouble();
}

QString moneyLine(double amount, bool payment)
{
    // Joins the figures with grouping and no decimals, then " azaz ", the amount in words, and
    // finally the closing words of the side.
    return NumberFormat::formatFloat(QStringLiteral(",0"), amount) + QStringLiteral(" azaz ")
           + AmountInWords(amount)
           + (payment ? QStringLiteral(" forintot az alábbiak szerint")
                      : QStringLiteral(" forintot az alábbiak szerint kell bevételezni"));
}

void fill(TRptPztBiz& r, const Selected& s, int thazId, int ev)
{
    const QString one = QString::fromLatin1(kCopySql);
    // The two selects share one text, so the five filters are bound once per copy. The bind list
    // is pld, the filters, pld + 1, the filters again. Ordering by columns 1 and 2 sorts by copy,
    // then by item number.
    const QVariantList where{s.tkjel, s.pbiz, thazId, ev, s.bankId};
    r.Ds->setSql(one + QStringLiteral(" union all ") + one + QStringLiteral(" order by 1, 2"),
                 QVariantList{s.pld} + where + QVariantList{s.pld + 1} + where);
    r.Ds->open();
    // Only side "K" takes the payment wording. Any other value gets the receipt wording.
    r.moneyStr->setText(moneyLine(total(s.tkjel, s.pbiz, thazId, ev), s.tkjel == QLatin1String("K")));
}

void raiseCopies(const QString& tkjel, int pbiz, int thazId, int ev)
{
    Transaction t;
    const QString where = QStringLiteral(
        " where TKJEL = ? and PBIZ = ? and THAZID = ? "
        "and PZTID in (select S.ID from BNKSUM S where S.EV = ?)");
    const QVariantList binds{tkjel, pbiz, thazId, ev};
    // Null counters are first set to 0 so the + 2 below reaches them, since in SQL null + 2 stays
    // null.
    Session::conn().exec(QStringLiteral("update PZT set PLD = 0") + where
                             + QStringLiteral(" and PLD is null"),
                         binds);
    // E.g. a voucher printed for the first time goes from null to 0 to 2, so its next print shows
    // copies 03 and 04. commit is reached only after both updates succeed.
    Session::conn().exec(QStringLiteral("update PZT set PLD = PLD + 2") + where, binds);
    t.commit();
}

bool print(QWidget* owner, int itemId)
{
    const Selected s = selected(itemId);
    if (s.itemId == 0)
        return false;
    // "K" selects the payment layout. fill applies the same test to choose the wording of the
    // amount line.
    const bool payment = s.tkjel == QLatin1String("K");
    std::unique_ptr<TRptPztBiz> r;
    if (payment)
        r = std::make_unique<TRptPztKibiz>();
    else
        r = std::make_unique<TRptPztBebiz>();
    // A failure while filling stops the road before anything is prepared or printed.
    if (!tryDb(owner, [&] { fill(*r, s, AktThazId, AktEv); }))
        return false;
    installReportFormats();
    r->setPrintDate(WorkDate::now());
    std::shared_ptr<PreparedReport> rep = r->prepare();
    // If the print dialog is not accepted, the report is shown as a preview instead. Nothing was
    // printed, so the counters stay unchanged and false is returned.
    if (!ReportFrame::printSetup(owner, *rep)) {
        ReportFrame::preview(owner, rep);
        return false;
    }
    if (!ReportFrame::printPrepared(owner, *rep))
        return false;
    // The counters rise only when the user confirms the print came out well. Answering no lets the
    // same copy numbers print again.
    if (!Dialogs::yesNo(owner, QStringLiteral("a bizonylat megfelelően nyomtatódott ki?")))
        return false;
    if (!tryDb(owner, [&] { raiseCopies(s.tkjel, s.pbiz, AktThazId, AktEv); }))
        return false;
    return true;
}

} // namespace PztVoucher
