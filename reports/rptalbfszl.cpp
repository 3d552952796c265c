/*
 * Prints the statement of account of condominium units, per owner of a unit, from the ledger lines
 * of a period. AlbFszlReport lays out the page and the amount columns, groups the rows by owner
 * and address, and totals them. Each owner header first loads the opening sums up to the day
 * before the period into the second dataset, then the detail rows add to the owner's sums.
 * TRptAlbFszl prints every line with month subtotals; TRptAlbFszl1 hides the lines and prints only
 * the opening and the closing totals. AlbFszl::build picks one of them, binds the query, and fills
 * the heading; run prints it inside tryDb.
 */
#include "reports/rptalbfszl.h"

#include "core/dataset.h"
#include "core/dberror.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

// Opening date text of the itemised statement, written by AlbFszl::build before it is printed.
QString AlbFszlNyitoDatum;

namespace {

// Height of one text line; band heights and row positions are multiples of it.
constexpr double kLine = 4.5;
// The three amount columns: "Terhelés", "Befizetés", "Egyenleg".
constexpr double kAmountX[3] = {200.6, 224.6, 248.7};
constexpr double kAmountW = 23.8;
// 248.7 + 23.8 = 272.5, the right edge of the balance column, used as the width of the rules and
// the centred labels.
constexpr double kWidth = kAmountX[2] + kAmountW;

// The sums of the owners and months, grouped as the item lines are: "11 000,00 Ft".
QString handlerMask(bool decimals)
{
    // Whole forints on the summary statement, two decimals on the itemised one.
    return decimals ? QStringLiteral(",0.00 Ft") : QStringLiteral(",0 Ft");
}

QDate dateOf(const QString& text)
{
    // Only the first ten characters are parsed, as "yyyy.MM.dd", the form build writes the opening
    // date in; any other form gives an invalid date.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy.MM.dd"));
}

QString keyText(const ReportContext& c, const char* field)
{
    return c.text(QString::fromLatin1(field));
}

} // namespace

AlbFszlReport::AlbFszlReport(bool itemised)
    : Ds(std::make_unique<Dataset>()), sm(std::make_unique<Dataset>()), m_itemised(itemised),
      m_source(Ds.get())
{
    setTitle(QStringLiteral("Albetét folyószámla"));
    page().setA4(true);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    // Every run rebuilds the sums from the rows.
    onBeforePrint([this](Report&) { ownerT = ownerK = ownerE = 0; });

    ReportBand& ph = pageHeader(26);
    nev = &ph.label(0, 0, 120, kLine, QString());
    varos = &ph.label(0, kLine, 120, kLine, QString());
    cim = &ph.label(0, 2 * kLine, 120, kLine, QString());
    // Condominium lines at the left, the list heading at y 13.5 across the full width.
    ReportFrame::addListHeader(ph, kWidth, 13.5, title());
    Idoszak = &ph.label(0, 20, kWidth, kLine, QString());
    Idoszak->alignCenter();

    const QString mask = handlerMask(m_itemised);
    ReportBand& ch = columnHeader(kLine + 1.5);
    // Only the itemised statement has the text columns; the summary shows the amounts alone.
    if (m_itemised) {
        const std::pair<double, const char*> titles[] = {
            {0, "Biz.dátum"}, {22, "Bizonylatszám"}, {50, "Szöveg"}, {130, "Napló"},
            {146, "Jogcím"}};
        for (const auto& [x, t] : titles)
            ch.label(x, 0, 40, kLine, QString::fromUtf8(t)).setBold();
    }
    const char* const amountTitles[] = {"Terhelés", "Befizetés", "Egyenleg"};
    for (int i = 0; i < 3; ++i)
        ch.label(kAmountX[i], 0, kAmountW, kLine, QString::fromUtf8(amountTitles[i]))
            .setBold()
            .alignRight();
    ch.line(0, kLine + 0.7, kWidth, kLine + 0.7);

    // The owner: one owner of one unit.
    QRGroup1 = &addGroup([](const ReportContext& c) {
        // The 0x1f separator keeps name and address apart in the key, so "AB"+"C" and "A"+"BC" are
        // different owners; the rows must come ordered by name and address for each owner to form
        // one group.
        return QVariant(keyText(c, "LAKO") + QLatin1Char('\x1f') + keyText(c, "CIM"));
    });
    ReportBand& oh = QRGroup1->header(2 * kLine + 1);
    oh.onBeforePrint([this](ReportContext& c) {
        // Runs before the header's computed cells, so the openings they read belong to this owner.
        loadOpening(c);
        return true;
    });
    oh.computed(0, 0, 200, kLine, [](const ReportContext& c) {
          return QVariant(keyText(c, "LAKO") + QLatin1Char(' ') + keyText(c, "CIM"));
      }).setBold(m_itemised);
    oh.computed(100, kLine, 100, kLine, [this](const ReportContext&) {
          return QVariant(QStringLiteral("Forgalom ") + nyitoDatum() + QStringLiteral("-ig:"));
      }).alignRight();
    // Each lambda is copied into its cell, so the cells do not refer to this local array after the
    // constructor returns.
    const std::function<double()> openings[3] = {[this] { return openT(); },
                                                 [this] { return openK(); },
                                                 [this] { return openE(); }};
    for (int i = 0; i < 3; ++i) {
        const auto fn = openings[i];
        oh.computed(kAmountX[i], kLine, kAmountW, kLine,
                    [fn](const ReportContext&) { return QVariant(fn()); }, mask)
            .alignRight()
            .setBold(m_itemised);
    }

    // The owner's footer: opening plus the period.
    ReportBand& of = QRGroup1->footer(kLine + 2);
    // Opening T 10 000, K 8 000 and period T 3 000, K 5 000 give 13 000 and 13 000, and E 2 000 +
    // (-2 000) = 0.
    const std::function<double()> totals[3] = {[this] { return openT() + ownerT; },
                                               [this] { return openK() + ownerK; },
                                               [this] { return openE() + ownerE; }};
    for (int i = 0; i < 3; ++i) {
        const auto fn = totals[i];
        of.computed(kAmountX[i], 0.5, kAmountW, kLine,
                    [fn](const ReportContext&) { return QVariant(fn()); }, mask)
            .alignRight()
            .setBold(m_itemised);
    }
    // Thin rule over the three amount columns only.
    of.line(kAmountX[0], 0.2, kWidth, 0.2, 0.1);
    // Resets after the footer so the next owner starts from zero.
    of.onAfterPrint([this](ReportContext&) { ownerT = ownerK = ownerE = 0; });

    // The rows add to the owner's sums whether or not they print.
    ReportBand& d = detail(kLine);
    d.onBeforePrint([this](ReportContext& c) {
        ownerT += c.number(QStringLiteral("TFT"));
        ownerK += c.number(QStringLiteral("KFT"));
        // The balance is derived from the two running sums each time, not accumulated row by row.
        ownerE = ownerT - ownerK;
        // The summary statement counts the rows but suppresses them.
        return m_itemised;
    });
}

AlbFszlReport::~AlbFszlReport() = default;

void AlbFszlReport::loadOpening(const ReportContext& c)
{
    // Closing first means a row without a unit leaves the openings at 0 instead of the previous
    // owner's.
    sm->close();
    if (c.value(QStringLiteral("ALBID")).isNull())
        return;
    const QDate cutOff = dateOf(nyitoDatum());
    // The itemised query also binds the condominium, the summary one does not, so their parameter
    // lists differ by one.
    if (m_itemised)
        sm->setSql(QStringLiteral("SELECT Sum(Tft) tft, Sum(Kft) kft, Sum(tft-kft) eft from Krt "
                                  "Where Thazid = ? and Albid = ? and Lakoid = ? "
                                  "and Bizdatum <= ?"),
                   {c.value(QStringLiteral("THAZID")), c.value(QStringLiteral("ALBID")),
                    c.value(QStringLiteral("LAKOID")), cutOff});
    else
        sm->setSql(QStringLiteral("SELECT Sum(Tft) tft, Sum(Kft) kft, Sum(tft-kft) eft from Krt "
                                  "Where Albid = ? and Lakoid = ? and Bizdatum <= ?"),
                   {c.value(QStringLiteral("ALBID")), c.value(QStringLiteral("LAKOID")), cutOff});
    sm->open();
}

double AlbFszlReport::openT() const
{
    // 0 when no opening was loaded; a Sum over no lines gives a null, which also reads as 0.
    return sm->isOpen() && !sm->isEmpty() ? sm->value(0, QStringLiteral("TFT")).toDouble() : 0;
}

double AlbFszlReport::openK() const
{
    return sm->isOpen() && !sm->isEmpty() ? sm->value(0, QStringLiteral("KFT")).toDouble() : 0;
}

double AlbFszlReport::openE() const
{
    return sm->isOpen() && !sm->isEmpty() ? sm->value(0, QStringLiteral("EFT")).toDouble() : 0;
}

TRptAlbFszl::TRptAlbFszl() : AlbFszlReport(true)
{
    // The month sums are cleared at the start of the run and at each owner header, as well as
    // after each month footer.
    onBeforePrint([this](Report&) { monthT = monthK = monthE = 0; });
    QRGroup1->header().onBeforePrint([this](ReportContext&) {
        monthT = monthK = monthE = 0;
        return true;
    });
    // The month of an owner.
    monthGroup = &addGroup([](const ReportContext& c) {
        return QVariant(keyText(c, "LAKO") + QLatin1Char('\x1f') + keyText(c, "CIM")
                        + QLatin1Char('\x1f') + keyText(c, "BIZEV") + QLatin1Char('\x1f')
                        + keyText(c, "HO"));
    });

    ReportBand& d = detail();
    d.onBeforePrint([this](ReportContext& c) {
        const double t = c.number(QStringLiteral("TFT"));
        const double k = c.number(QStringLiteral("KFT"));
        monthT += t;
        monthK += k;
        monthE += t - k;
        return true;
    });
    d.field(0, 0, 21, kLine, QStringLiteral("BIZDATUM"));
    d.field(22, 0, 27, kLine, QStringLiteral("BIZSZ"));
    d.field(50, 0, 79, kLine, QStringLiteral("MGJ"));
    d.field(130, 0, 15, kLine, QStringLiteral("NAPLO"));
    d.field(146, 0, 54, kLine, QStringLiteral("JOGCIM"));
    // The empty third section leaves zero amounts blank, so a payment line shows no charge.
    const QString cellMask = QStringLiteral(",0.00 Ft;-,0.00 Ft;");
    d.field(kAmountX[0], 0, kAmountW, kLine, QStringLiteral("TFT"), cellMask).alignRight();
    d.field(kAmountX[1], 0, kAmountW, kLine, QStringLiteral("KFT"), cellMask).alignRight();

    ReportBand& mf = monthGroup->footer(kLine + 1);
    // Grey strip behind the whole month total line.
    mf.label(0, 0, kWidth, kLine + 0.5, QString()).setBackground(QColor(0xE0, 0xE0, 0xE0));
    // The first eight characters of the date, the year and month with the trailing dot, name the
    // month.
    mf.computed(0, 0.3, 120, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("BIZDATUM")).left(8)
                        + QStringLiteral(" hónap összesen:"));
    });
    // Zero prints nothing; a negative sum the pattern with its minus sign.
    const QString blankZero = handlerMask(true) + QStringLiteral(";;");
    // Pointers to the members, so each cell reads the sums when it prints, not their values here.
    const double* sums[3] = {&monthT, &monthK, &monthE};
    for (int i = 0; i < 3; ++i) {
        const double* s = sums[i];
        mf.computed(kAmountX[i], 0.3, kAmountW, kLine,
                    [s](const ReportContext&) { return QVariant(*s); }, blankZero)
            .alignRight()
            .setBold();
    }
    mf.onAfterPrint([this](ReportContext&) { monthT = monthK = monthE = 0; });

    // Adds the caption to the owner footer the base class already filled with the totals; it ends
    // at 190, left of the first amount column at 200.6.
    ReportBand& of = QRGroup1->footer();
    of.computed(0, 0.5, 190, kLine, [](const ReportContext& c) {
          return QVariant(keyText(c, "LAKO") + QLatin1Char(' ') + keyText(c, "CIM")
                          + QStringLiteral(" összesen:"));
      }).setBold();
    of.onAfterPrint([this](ReportContext&) { monthE = 0; });
}

TRptAlbFszl1::TRptAlbFszl1() : AlbFszlReport(false)
{
    ReportBand& of = QRGroup1->footer();
    // ZaroDatum must be set before printing; build sets it to the end of the period.
    of.computed(0, 0.5, 198, kLine, [this](const ReportContext& c) {
        return QVariant(keyText(c, "LAKO").trimmed() + QLatin1Char(' ')
                        + keyText(c, "CIM").trimmed() + QStringLiteral(" Forgalma és egyenlege ")
                        + ZaroDatum + QStringLiteral(" -ig összesen:"));
    });
}

namespace AlbFszl {

// One unit and resident when albId is positive, otherwise all lines with a unit and resident of
// the condominium, ordered by name and address so each owner's lines are consecutive.
QString rowSql(const Request& r)
{
    if (r.albId > 0)
        return QStringLiteral("Select * from Krt Where Bizdatum between ? and ? and Thazid = ? "
                              "and albid = ? and Lakoid = ? order by lako,cim,bizdatum,bizsz");
    if (!r.byUnitAddress)
        return QStringLiteral(" Select * from KRT Where Bizdatum between ? and ? "
                              "and albid > 0 and lakoid > 0 and Thazid = ? "
                              "order by lako,cim,bizdatum,bizsz");
    // The same lines with the unit's address of the relationship.
    return QStringLiteral(
        "select k.ID, k.THAZID, k.FKVTIP, k.LAKOID, k.ALBID, "
        "(SELECT D.LAKO_NEV FROM LAKOKAPCS_DIJFIZ D "
        "WHERE D.ALB_ID = k.ALBID AND D.LAKO_ID = k.LAKOID) as LAKO, "
        "alk.IRSZ||' '||alk.VAROS||' '||alk.CIM as CIM, k.BIZEV, k.THO, k.HO, k.BIZDATUM, "
        "k.BIZSZ, k.NJ, k.NAPLO, k.TK, k.TFT, k.KFT, k.MGJ, k.JOGCIMID, "
        "COALESCE((SELECT J.NEV FROM JOGCIM J WHERE J.ID = k.JOGCIMID), k.MGJ, k.NAPLO) "
        "as JOGCIM "
        "from KARTON k left join ALB_LAKO_KAPCS alk "
        "on alk.ALB_ID = k.ALBID and alk.LAKO_ID = k.LAKOID "
        "Where k.Bizdatum between ? and ? and k.albid > 0 and k.lakoid > 0 and k.Thazid = ? "
        "order by 6,7,k.bizdatum,k.bizsz");
}

QVariantList rowParams(const Request& r)
{
    // The order follows the placeholders: the period, the condominium, then the unit and resident
    // only for the single-unit query.
    QVariantList p{r.from, r.to, r.thazId};
    if (r.albId > 0)
        p << r.albId << r.lakoId;
    return p;
}

std::unique_ptr<AlbFszlReport> build(const Request& r)
{
    // The opening covers everything up to the day before the period starts.
    const QString nyito = r.from.addDays(-1).toString(QStringLiteral("yyyy.MM.dd"));
    std::unique_ptr<AlbFszlReport> rep;
    if (r.teteles) {
        auto t = std::make_unique<TRptAlbFszl>();
        AlbFszlNyitoDatum = nyito;
        // Every owner on a page of his own when the statement covers them all.
        t->QRGroup1->setNewPage(r.albId <= 0);
        rep = std::move(t);
    } else {
        auto s = std::make_unique<TRptAlbFszl1>();
        s->NyitoDatum = nyito;
        s->ZaroDatum = r.to.toString(QStringLiteral("yyyy.MM.dd"));
        rep = std::move(s);
    }
    // Closed before the new SQL is set, so a reused dataset is opened with these parameters.
    rep->Ds->close();
    rep->Ds->setSql(rowSql(r), rowParams(r));
    rep->Ds->open();
    rep->Idoszak->setText(r.from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ")
                          + r.to.toString(QStringLiteral("yyyy.MM.dd"))
                          + QStringLiteral(" időszakról"));
    rep->nev->setText(r.nev);
    rep->varos->setText(r.varos);
    rep->cim->setText(r.cim);
    return rep;
}

void run(QWidget* owner, const Request& r)
{
    tryDb(owner, [&] {
        std::unique_ptr<AlbFszlReport> rep = build(r);
        ReportFrame::printSequence(*rep, owner);
        // The rows are released after printing; the report itself is destroyed when the lambda
        // ends.
        rep->Ds->close();
    });
}

} // namespace AlbFszl
