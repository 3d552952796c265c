/*
 * Prints a chart of accounts with each account's turnover and balances in four nested levels,
 * optional posting-account rows and class totals at the end. Each row carries the level codes FKV1
 * to FKV4 with their names and figures. A level header prints only on the row where that level's
 * group starts and only when the row's collective account belongs at that level. The decision is
 * remembered, so headers repeated at a page top show the same. Before each print the class totals
 * are added up and the header state is reset. setShape picks the detailed, collective or summary
 * form by enabling bands and groups.
 */
#include "reports/rptfokiv.h"

#include "core/dataset.h"
#include "reports/reportframe.h"
#include "reports/rptlikvid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace
{

constexpr double kWidth = 277;
constexpr double kLine = 4.5;
// Left edges of the code, the name, the four amounts, the side and the balance of balances.
constexpr double kName = 20;
// The four amounts are 30 wide at 122, 152, 182 and 212, the last ending at 242 before the side
// mark at 244. The balance runs from 249 to the page width 277, so kBalanceW is 28.
constexpr double kAmountX[4] = {122, 152, 182, 212};
constexpr double kAmountW = 30;
constexpr double kSide = 244;
constexpr double kBalance = 249;
constexpr double kBalanceW = kWidth - kBalance;

const QString kZeroBlank = QStringLiteral(",0.00;;");
const QString kAmount = QStringLiteral(",0.00");

const QColor kShade(240, 240, 240);

// For example, level("FKV", 2) gives "FKV2", the name of a row's level-2 code field.
QString level(const char* field, int n)
{
    return QString::fromLatin1(field) + QString::number(n);
}

QString trimmed(const ReportContext& c, const QString& field)
{
    return c.value(field).toString().trimmed();
}

// The debit and credit turnover, the debit and credit balance, the side and the balance of
// balances of a line from its four fields.
void amounts(ReportBand& b, double y, const QString& tf, const QString& kf, const QString& te,
             const QString& ke, std::vector<ReportItem*>* items)
{
    // Appends six items to items in print order: the four amount fields, the side mark and the
    // absolute balance. For example, TE 1500 and KE 400 prints 1100.
    const QString fields[4] = {tf, kf, te, ke};
    for (int i = 0; i < 4; ++i)
        items->push_back(
            &b.field(kAmountX[i], y, kAmountW, kLine, fields[i], kZeroBlank).alignRight());
    items->push_back(&b.computed(kSide, y, 5, kLine, [te, ke](const ReportContext& c) {
                           return QVariant(TRptLikvid::sideMark(c.number(te), c.number(ke)));
                       }).alignCenter());
    items->push_back(&b.computed(
                           kBalance, y, kBalanceW, kLine,
                           [te, ke](const ReportContext& c) {
                               return QVariant(std::fabs(c.number(te) - c.number(ke)));
                           },
                           kAmount)
                          .alignRight());
}

// "T" when the debit balances are at least the credit balances, else "K".
QString totalSide(double te, double ke)
{
    // Ties go to T, so balances of 300 and 300 print T.
    return ke > te ? QStringLiteral("K") : QStringLiteral("T");
}

} // namespace

TRptfokiv::TRptfokiv() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Főkönyvi kivonat"));
    page().setA4(true);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    // Runs before each print, so the class totals reflect the rows as they are then and
    // levelHeader starts with no group remembered. Without the reset, a second print would reuse
    // the first run's decisions on matching row numbers.
    onBeforePrint([this](Report&) {
        addUpClasses();
        std::fill(std::begin(m_shown), std::end(m_shown), false);
        std::fill(std::begin(m_startRow), std::end(m_startRow), -1);
    });

    setFont(PageFont::of(8));
    ReportBand& ph = pageHeader(26);
    nev = &ph.label(0, 0, 150, kLine, QString());
    nev->setBold();
    iv = &ph.label(0, kLine, 150, kLine, QString());
    uh = &ph.label(0, 2 * kLine, 150, kLine, QString());
    ReportFrame::addListHeader(ph, kWidth, 13, title());
    // The header band's last item after addListHeader is taken as the title line, so setShape can
    // retitle it.
    m_title = ph.items().back().get(); // the title line
    Idoszak = &ph.label(0, 20.5, kWidth, kLine, QString());
    Idoszak->alignCenter();

    ReportBand& ch = columnHeader(2 * kLine + 1.5);
    ch.setFont(PageFont::of(8, true));
    ch.line(0, 0.3, kWidth, 0.3);
    ch.label(0, kLine + 0.5, kName, kLine, QStringLiteral("Fkv. szám"));
    ch.label(kName, kLine + 0.5, 100, kLine, QStringLiteral("Megnevezés"));
    const QString captions[4] = {
        QStringLiteral("Tartozik forgalom"), QStringLiteral("Követel forgalom"),
        QStringLiteral("Tartozik egyenleg"), QStringLiteral("Követel egyenleg")};
    for (int i = 0; i < 4; ++i)
        ch.label(kAmountX[i], kLine + 0.5, kAmountW, kLine, captions[i]).alignRight();
    ch.label(kSide, 0.5, kWidth - kSide, kLine, QStringLiteral("Egyenlegek egyenlege"))
        .alignRight();
    ch.line(0, 2 * kLine + 1.2, kWidth, 2 * kLine + 1.2);

    // The four account levels; the first shaded between two rules.
    for (int n = 1; n <= 4; ++n) {
        ReportGroup& g = addGroup(level("FKV", n));
        levels[n - 1] = &g;
        // Level 2 headers are not repeated at the top of a new page; the other levels' headers
        // are.
        g.setRepeatHeader(n != 2);
        const bool first = n == 1;
        ReportBand& h = g.header(first ? kLine + 1 : kLine + 0.3);
        h.setFont(PageFont::of(8, true));
        const double y = first ? 0.5 : 0.15;
        std::vector<ReportItem*> items;
        if (first) {
            // Only level 1 gets the shaded box and the two rules. These, together with its code,
            // name and six amount items, are kept so setShape can turn them plain.
            m_shaded.push_back(&h.rect(0, 0, kWidth, kLine + 1).setPen(0, Qt::NoPen));
            m_rules.push_back(&h.line(0, 0, kWidth, 0));
            m_rules.push_back(&h.line(0, kLine + 1, kWidth, kLine + 1));
        }
        items.push_back(&h.field(0, y, kName, kLine, level("FKV", n)));
        items.push_back(&h.field(kName, y, 100, kLine, level("FKVN", n)));
        amounts(h, y, level("TF", n), level("KF", n), level("TE", n), level("KE", n), &items);
        if (first)
            m_shaded.insert(m_shaded.end(), items.begin(), items.end());
        h.onBeforePrint([this, n](ReportContext& c) { return levelHeader(c, n); });
    }
    for (ReportItem* it : m_shaded)
        it->setBackground(kShade);

    // Posting accounts.
    ReportBand& d = detail(kLine);
    d.field(0, 0, kName, kLine, QStringLiteral("FKV"));
    d.field(kName, 0, 100, kLine, QStringLiteral("NEV"));
    std::vector<ReportItem*> unused;
    amounts(d, 0, QStringLiteral("TFT"), QStringLiteral("KFT"), QStringLiteral("TE"),
            QStringLiteral("KE"), &unused);
    // Collective rows never print as detail. With NullasRejt set, a posting row prints only when
    // TFT + KFT is not 0.
    d.onBeforePrint([this](ReportContext& c) {
        if (c.value(QStringLiteral("FA")).toInt() != 0)
            return false;
        return !NullasRejt ||
               c.number(QStringLiteral("TFT")) + c.number(QStringLiteral("KFT")) != 0;
    });

    // The class totals and their sum.
    ReportBand& s = summary(3 * kLine + 2);
    s.setFont(PageFont::of(8, true));
    s.line(0, 0.5, kWidth, 0.5);
    struct Line {
        QString caption;
        std::function<double(int)> value; // turnover and balances 0-3
    };
    const Line lines[3] = {
        {QStringLiteral("1-4 számlaosztály összesen:"),
         [this](int i) {
             // Index 0 to 3 picks debit turnover, credit turnover, debit balance and credit
             // balance. The members are read at print time, after addUpClasses has filled them.
             return std::array<double, 4>{tf14, kf14, te14, ke14}[i];
         }},
        {QStringLiteral("5-9 számlaosztály összesen:"),
         [this](int i) {
             return std::array<double, 4>{tf59, kf59, te59, ke59}[i];
         }},
        {QStringLiteral("összesen:"),
         [this](int i) {
             return std::array<double, 4>{tf14 + tf59, kf14 + kf59, te14 + te59, ke14 + ke59}[i];
         }},
    };
    for (int l = 0; l < 3; ++l) {
        // The three lines stack one line height apart, at 1, 5.5 and 10.
        const double y = 1 + l * kLine;
        const auto value = lines[l].value;
        s.label(0, y, kAmountX[0], kLine, lines[l].caption);
        for (int i = 0; i < 4; ++i)
            s.computed(
                 kAmountX[i], y, kAmountW, kLine,
                 [value, i](const ReportContext&) { return QVariant(value(i)); }, kAmount)
                .alignRight();
        s.computed(kSide, y, 5, kLine, [value](const ReportContext&) {
             return QVariant(totalSide(value(2), value(3)));
         }).alignCenter();
        s.computed(
             kBalance, y, kBalanceW, kLine,
             [value](const ReportContext&) { return QVariant(std::fabs(value(2) - value(3))); },
             kAmount)
            .alignRight();
    }
}

TRptfokiv::~TRptfokiv() = default;

void TRptfokiv::setCondominium(const QString& name, const QString& town, const QString& street)
{
    nev->setText(name);
    iv->setText(town);
    uh->setText(street);
}

void TRptfokiv::setShape(FokivShape shape)
{
    const QString t = shape == FokivShape::Collective
                          ? QStringLiteral("Főkönyvi kivonat gyűjtőszámlánként")
                      : shape == FokivShape::Summary ? QStringLiteral("Főkönyvi kivonat összesítő")
                                                     : QStringLiteral("Főkönyvi kivonat");
    setTitle(t);
    m_title->setText(t);
    // Only the detailed form prints posting-account rows. The summary form also drops levels 2 to
    // 4 and keeps only level 1.
    detail().setEnabled(shape == FokivShape::Detailed);
    for (int n = 1; n < 4; ++n)
        levels[n]->setEnabled(shape != FokivShape::Summary);
    // The summary form prints level 1 on white and without rules.
    const bool plain = shape == FokivShape::Summary;
    for (ReportItem* it : m_shaded)
        it->setBackground(plain ? QColor(Qt::white) : kShade);
    for (ReportItem* it : m_rules)
        it->setVisible(!plain);
}

bool TRptfokiv::headerRule(const ReportContext& c, int n) const
{
    // A header belongs to a collective row (FA 1) whose own code equals its level-n code and
    // differs from its level n-1 code, so an account shows at the first level where its code
    // appears. For example, FKV "38" with FKV1 "3", FKV2 "38" and FKV3 "38" prints at level 2 but
    // not at level 3.
    if (c.value(QStringLiteral("FA")).toInt() != 1)
        return false;
    const QString prefix = trimmed(c, level("FKV", n));
    if (prefix != trimmed(c, QStringLiteral("FKV")))
        return false;
    if (n > 1 && trimmed(c, level("FKV", n - 1)) == prefix)
        return false;
    return !NullasRejt || c.number(level("TF", n)) + c.number(level("KF", n)) != 0;
}

bool TRptfokiv::groupStarts(const ReportContext& c, int n) const
{
    // The first row, or any row whose level 1 to n codes differ from the previous row's, opens a
    // new level-n group; a change at an outer level restarts the inner levels too.
    if (c.row <= 0)
        return true;
    for (int k = 1; k <= n; ++k) {
        const QString f = level("FKV", k);
        if (c.source->value(c.row, f) != c.source->value(c.row - 1, f))
            return true;
    }
    return false;
}

bool TRptfokiv::levelHeader(const ReportContext& c, int n)
{
    // A header printed again at a page top (within its group, or a second time on the
    // group's first row) goes with the group's first print and adds nothing to the totals.
    if (!groupStarts(c, n) || m_startRow[n - 1] == c.row)
        return m_shown[n - 1];
    m_startRow[n - 1] = c.row;
    const bool show = headerRule(c, n);
    m_shown[n - 1] = show;
    return show;
}

void TRptfokiv::addUpClasses()
{
    // The rows of the posting accounts themselves: a chart without a collective account per
    // class adds up as well as one with them.
    tf14 = kf14 = te14 = ke14 = 0;
    tf59 = kf59 = te59 = ke59 = 0;
    // A closed dataset leaves all eight totals at 0.
    if (!Ds->isOpen())
        return;
    for (int r = 0; r < Ds->rowCount(); ++r) {
        const QString fkv = Ds->value(r, QStringLiteral("FKV")).toString().trimmed();
        // Only posting-account rows with a non-empty code are added.
        if (Ds->value(r, QStringLiteral("FA")).toInt() != 0 || fkv.isEmpty())
            continue;
        // The class is decided by the first character compared as text: "381" goes to 1-4 because
        // "3" <= "4", and "512" goes to 5-9.
        const bool low = fkv.left(1) <= QLatin1String("4");
        (low ? tf14 : tf59) += Ds->value(r, QStringLiteral("TFT")).toDouble();
        (low ? kf14 : kf59) += Ds->value(r, QStringLiteral("KFT")).toDouble();
        (low ? te14 : te59) += Ds->value(r, QStringLiteral("TE")).toDouble();
        (low ? ke14 : ke59) += Ds->value(r, QStringLiteral("KE")).toDouble();
    }
}
