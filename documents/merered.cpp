/*
 * Builds the simplified balance sheet and profit statement of a condominium and prints them.
 * compute reads the line definitions of both statements and adds the ledger's debit (T) and credit
 * (K) sums per line, for the chosen period and for the whole previous calendar year. It nets each
 * line into its T value and then derives the total lines. The row builders hand the result to the
 * reports as RowSets whose field names the report columns read. MerEredReport lays out the shared
 * header and detail band, and its two subclasses choose the profit or balance columns.
 */
#include "documents/merered.h"

#include "documents/rptktgnt.h"
#include "reports/reportframe.h"

#include <algorithm>
#include <cmath>

namespace
{

// Height of one printed line, used for every band and label row.
constexpr double kLine = 5;
// C II "Tőkeváltozás/Eredmény": fed by the credit rows of what earlier years left (the
// year-end opening's counter rows), less its debit rows.
constexpr int kEquityChange = 12;

QVector<MerEred::Line> readLines(Session& s, const QString& table, bool jel3)
{
    // Without JEL3, an empty column takes its place, so both tables give six columns in the same
    // order. Rows come in REC_ID order.
    const RowSet rs = s.select(
        QStringLiteral("select REC_ID, JEL1, JEL2, %1, MEGNEV, VALASZTHAT from %2 order by REC_ID")
            .arg(jel3 ? QStringLiteral("JEL3") : QStringLiteral("cast('' as varchar(2))"), table));
    QVector<MerEred::Line> out;
    for (const QVariantList& r : rs.rows) {
        MerEred::Line l;
        l.recId = r.value(0).toInt();
        l.jel1 = r.value(1).toString().trimmed();
        l.jel2 = r.value(2).toString().trimmed();
        l.jel3 = r.value(3).toString().trimmed();
        l.megnev = r.value(4).toString();
        l.valaszthat = r.value(5).toInt();
        out << l;
    }
    return out;
}

// A linear search that returns the first line with that REC_ID, or nullptr; callers skip missing
// lines.
MerEred::Line* find(QVector<MerEred::Line>& lines, int recId)
{
    for (MerEred::Line& l : lines)
        if (l.recId == recId)
            return &l;
    return nullptr;
}

// Sets line `to` (period and previous year) from the values of a function of the lines.
template <class F> void setLine(QVector<MerEred::Line>& lines, int to, F f)
{
    // A target line absent from the table is skipped silently; otherwise f runs once for each
    // column accessor.
    MerEred::Line* l = find(lines, to);
    if (!l)
        return;
    l->curT = f([](const MerEred::Line& x) { return x.curT; });
    l->prevT = f([](const MerEred::Line& x) { return x.prevT; });
}

} // namespace

MerEred MerEred::compute(int thazId, const QDate& tol, const QDate& ig, Session& s)
{
    MerEred m;
    m.merleg = readLines(s, QStringLiteral("MERLEG"), false);
    m.eredkim = readLines(s, QStringLiteral("EREDKIM"), true);
    // The previous-year sums cover the whole calendar year before the period's start, whatever
    // `ig` is: a period starting in year Y reads all of Y - 1.
    m.addSums(s, thazId, tol, ig, false);
    const int prev = tol.year() - 1;
    m.addSums(s, thazId, QDate(prev, 1, 1), QDate(prev, 12, 31), true);
    for (QVector<Line>* lines : {&m.merleg, &m.eredkim})
        for (Line& l : *lines) {
            if (lines == &m.merleg && l.recId == kEquityChange) {
                // Equity carried from earlier years: a loss carried is below zero, and the
                // sources equal the assets only with its sign.
                l.curT = l.curK - l.curT;
                l.prevT = l.prevK - l.prevT;
            } else {
                // Other lines become the absolute difference, so T 300 and K 500 give 200 either
                // way round. The equity line above keeps its sign, so K 100 and T 400 give -300.
                l.curT = std::fabs(l.curT - l.curK);
                l.prevT = std::fabs(l.prevT - l.prevK);
            }
            // Credit sums are cleared once folded in, so after compute the credit columns hold 0
            // and totals() works on T alone.
            l.curK = 0;
            l.prevK = 0;
        }
    // Totals must follow the netting, because they read the netted T values.
    m.totals();
    return m;
}

void MerEred::addSums(Session& s, int thazId, const QDate& from, const QDate& to, bool previous)
{
    const RowSet rs = s.select(
        QStringLiteral("SELECT NFKKRT1.THAZID, NFKKRT1.nfk, rovat.besorolas, rovat.tk, Sum(ft) ft "
                       "from NFKKRT1 join rovat on NFKKRT1.rovat = rovat.rovat Where "
                       "(NFKKRT1.Thazid = ?) and NFKKRT1.Datum Between ? and ? group by "
                       "NFKKRT1.Thazid, NFKKRT1.nfk, rovat.besorolas, rovat.tk"),
        {thazId, from, to});
    for (int i = 0; i < rs.size(); ++i) {
        const int nfk = rs.value(i, QStringLiteral("NFK")).toInt();
        const int rec = rs.value(i, QStringLiteral("BESOROLAS")).toInt();
        const QString tk = rs.value(i, QStringLiteral("TK")).toString().trimmed();
        const double ft = rs.value(i, QStringLiteral("FT")).toDouble();
        // The row's nfk picks the table. Rows that match neither table, or whose BESOROLAS names
        // no line, are dropped.
        Line* l = balanceColumn(nfk)  ? find(merleg, rec)
                  : profitColumn(nfk) ? find(eredkim, rec)
                                      : nullptr;
        if (!l)
            continue;
        // Rows with a TK other than T or K add nothing.
        if (tk == QLatin1String("T"))
            (previous ? l->prevT : l->curT) += ft;
        else if (tk == QLatin1String("K"))
            (previous ? l->prevK : l->curK) += ft;
    }
}

void MerEred::totals()
{
    using Get = double (*)(const Line&);
    // Sums only the lines that have VALASZTHAT 1 and the given JEL1; a null jel2 (QString())
    // accepts any JEL2. The returned function captures the table by reference and is called once
    // per column.
    auto sumOf = [](QVector<Line>& lines, const QString& jel1, const QString& jel2) {
        return [&lines, jel1, jel2](Get g) {
            double sum = 0;
            for (const Line& l : lines)
                if (l.jel1 == jel1 && (jel2.isNull() || l.jel2 == jel2) && l.valaszthat == 1)
                    sum += g(l);
            return sum;
        };
    };
    // A missing profit line counts as 0.
    auto of = [this](int rec, Get g) {
        const Line* l = find(eredkim, rec);
        return l ? g(*l) : 0.0;
    };
    QVector<Line>& e = eredkim;
    setLine(e, 10, sumOf(e, QStringLiteral("A"), QStringLiteral("I.")));
    setLine(e, 1, [&](Get g) { return of(11, g) + of(10, g); });
    setLine(e, 12, sumOf(e, QStringLiteral("B"), QString()));
    setLine(e, 17, [&](Get g) { return of(10, g) - of(13, g) - of(16, g); });
    setLine(e, 18, [&](Get g) { return of(11, g) - (of(15, g) + of(14, g)); });
    setLine(e, 19, [&](Get g) { return of(1, g) - of(13, g) - of(14, g) - of(15, g); });
    setLine(e, 22, [&](Get g) { return of(19, g) - of(20, g) - of(21, g); });
    // The year's result is the profit statement's, a loss negative: equity read from the
    // postings alone leaves the sources short of the assets by it.
    setLine(merleg, 14, [&](Get g) { return of(22, g); });
    setLine(merleg, 1, sumOf(merleg, QStringLiteral("A"), QString()));
    setLine(merleg, 5, sumOf(merleg, QStringLiteral("B"), QString()));
    setLine(merleg, 10, sumOf(merleg, QStringLiteral("C"), QString()));
    setLine(merleg, 18, sumOf(merleg, QStringLiteral("F"), QString()));
}

const MerEred::Line* MerEred::line(const QVector<Line>& lines, int recId) const
{
    for (const Line& l : lines)
        if (l.recId == recId)
            return &l;
    return nullptr;
}

RowSet MerEred::eredkimRows() const
{
    // Sorts a copy by JEL1, JEL2 and JEL3 using ordinal string comparison. The stable sort keeps
    // REC_ID order among ties, since the lines were read in that order.
    QVector<Line> sorted = eredkim;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Line& a, const Line& b) {
        return std::tie(a.jel1, a.jel2, a.jel3) < std::tie(b.jel1, b.jel2, b.jel3);
    });
    RowSet rs;
    rs.fields = {QStringLiteral("REC_ID"), QStringLiteral("JEL1"),   QStringLiteral("JEL2"),
                 QStringLiteral("JEL3"),   QStringLiteral("MEGNEV"), QStringLiteral("VALASZTHAT"),
                 QStringLiteral("NYITOT"), QStringLiteral("NYITOK"), QStringLiteral("ZAROT"),
                 QStringLiteral("ZAROK"),  QStringLiteral("REVIT"),  QStringLiteral("REVIK")};
    for (const Line& l : sorted)
        rs.rows << QVariantList{l.recId, l.jel1,  l.jel2, l.jel3, l.megnev, l.valaszthat,
                                l.prevT, l.prevK, l.curT, l.curK, 0.0,      0.0};
    return rs;
}

RowSet MerEred::merlegRows() const
{
    QVector<Line> sorted = merleg;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Line& a, const Line& b) {
        return std::tie(a.jel1, a.jel2) < std::tie(b.jel1, b.jel2);
    });
    RowSet rs;
    rs.fields = {QStringLiteral("REC_ID"), QStringLiteral("JEL1"),       QStringLiteral("JEL2"),
                 QStringLiteral("MEGNEV"), QStringLiteral("VALASZTHAT"), QStringLiteral("EEVT"),
                 QStringLiteral("EEVK"),   QStringLiteral("TEVT"),       QStringLiteral("TEVK"),
                 QStringLiteral("REVT"),   QStringLiteral("REVK"),       QStringLiteral("TIPUS")};
    for (const Line& l : sorted) {
        // Lines under JEL1 A or B get TIPUS 1 and all others get 2. The balance report groups on
        // TIPUS to print its two totals.
        const bool asset = l.jel1 == QLatin1String("A") || l.jel1 == QLatin1String("B");
        rs.rows << QVariantList{
            l.recId,      l.jel1,  l.jel2,  l.megnev,
            l.valaszthat, l.prevT, l.prevK, l.curT,
            l.curK,       0.0,     0.0,     asset ? QStringLiteral("1") : QStringLiteral("2")};
    }
    return rs;
}

// --- the reports ---

MerEredReport::MerEredReport(const QString& title, bool profit)
{
    setTitle(title);
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    const double width = 190;
    // Leaves room for the list header plus four label rows: the three filled by setHeader and the
    // period.
    ReportBand& ph = pageHeader(9 + 4 * kLine);
    ReportFrame::addListHeader(ph, width, 0, title);
    Haz = &ph.label(0, 9, 100, kLine, QString());
    Haz->setBold();
    Varos = &ph.label(0, 9 + kLine, 100, kLine, QString());
    Cim = &ph.label(0, 9 + 2 * kLine, 100, kLine, QString());
    QRLabel2 = &ph.label(0, 9 + 3 * kLine, 100, kLine, QStringLiteral("Időszak:"));

    ReportBand& ch = columnHeader(kLine + 2);
    ch.label(0, 0, 100, kLine, QStringLiteral("Tétel megnevezése")).setBold();
    ch.label(129, 0, 28, kLine, QStringLiteral("Előző év")).setBold().alignRight();
    ch.label(161, 0, 29, kLine, QStringLiteral("Tárgyév")).setBold().alignRight();
    ch.line(0, kLine + 1, width, kLine + 1);

    const QString ft = QStringLiteral(",0 Ft");
    ReportBand& d = detail(kLine);
    d.field(0, 0, 6, kLine, QStringLiteral("JEL1"));
    d.field(6, 0, 10, kLine, QStringLiteral("JEL2"));
    if (profit)
        d.field(17, 0, 7, kLine, QStringLiteral("JEL3"));
    d.field(25, 0, 102, kLine, QStringLiteral("MEGNEV"));
    // The previous-year and current columns read the T fields that the matching row builder fills.
    d.field(129, 0, 28, kLine, profit ? QStringLiteral("NYITOT") : QStringLiteral("EEVT"), ft)
        .alignRight();
    d.field(161, 0, 29, kLine, profit ? QStringLiteral("ZAROT") : QStringLiteral("TEVT"), ft)
        .alignRight();
}

void MerEredReport::setHeader(int thazId, const QDate& tol)
{
    // Missing entries in the condominium list leave empty texts.
    const QStringList h = KtgntLists::condominium(thazId);
    Haz->setText(h.value(0));
    Varos->setText(h.value(1));
    // The statements name the street and the house number.
    const RowSet rs =
        Session::conn().select(QStringLiteral("select UTCA, HAZ from THAZ where ID = ?"), {thazId});
    // Without a THAZ row, the address label keeps its text. The outer trim drops the separating
    // space when the street or the number is empty.
    if (!rs.isEmpty())
        Cim->setText((rs.value(0, QStringLiteral("UTCA")).toString().trimmed() + QLatin1Char(' ') +
                      rs.value(0, QStringLiteral("HAZ")).toString().trimmed())
                         .trimmed());
    // Only the year of the period's start is shown.
    QRLabel2->setText(QStringLiteral("Időszak: ") + QString::number(tol.year()) +
                      QStringLiteral(". év"));
}

TRepEredkim::TRepEredkim()
    : MerEredReport(QStringLiteral("Egyszerűsített éves beszámoló eredménylevezetése"), true)
{
}

TRepMerleg::TRepMerleg()
    : MerEredReport(QStringLiteral("Egyszerűsített éves beszámoló mérlege"), false)
{
    // Adds a footer to each TIPUS group, labelled from that group's TIPUS value.
    ReportGroup& g = addGroup(QStringLiteral("TIPUS"));
    ReportBand& gf = g.footer(kLine + 3);
    gf.computed(0, 1, 100, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("TIPUS")) == QLatin1String("1")
                              ? QStringLiteral("ESZKÖZÖK ÖSSZESEN")
                              : QStringLiteral("FORRÁSOK ÖSSZESEN"));
      }).setBold();
}
