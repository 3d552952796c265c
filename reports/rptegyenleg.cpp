/*
 * Builds the two balance notices on one layout: a page header with the owner and the period, a
 * group per owner and unit whose header prints the opening balance, the period's lines, and a
 * footer with the totals, the balance and, in the every-owner form, the payment request and the
 * signature. Each print resets the figures and calls the subclass's openData, which fills three
 * datasets: the period's lines (the report's rows), the balance before the period (ds) and the
 * totals up to the period's end (lakoegy). Each group header looks up its owner's opening and
 * closing figures in ds and lakoegy by unit and resident. Each detail line then adds to the period
 * sums that the footer prints.
 */
#include "reports/rptegyenleg.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/session.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

#include <cmath>

namespace {

const QString kAmount = QStringLiteral(",0 Ft");
// Background of the shaded bars and labels while ink saving is off.
const QColor kGray(0x80, 0x80, 0x80);
constexpr double kWidth = 190;
// Left edges of the columns: title, month, debit, credit, document number, date.
constexpr double kCol[6] = {0, 63, 79, 112, 129, 159};
// The debit and credit cells (opening, lines and totals alike).
constexpr double kDebitX = 78, kDebitW = 25.5;
// The debit cell spans 78 to 103.5 and the credit cell 104 to 128.5, so the credit cell ends just
// before the column rule at 129.
constexpr double kCreditX = 104, kCreditW = 24.5;

// Reads the leading "yyyy.MM.dd" part of a period text. Any other form gives an invalid date, and
// the queries then receive that invalid date as a parameter.
QDate dateOf(const QString& text)
{
    return QDate::fromString(text.left(10), QStringLiteral("yyyy.MM.dd"));
}

bool isZero(double v)
{
    return std::fabs(v) < 0.005;
}

// Key that matches a group's row to the per-unit-and-resident rows of ds and lakoegy; unit 12 with
// resident 7 gives "12/7".
QString keyOf(const QVariant& albId, const QVariant& lakoId)
{
    return albId.toString() + QLatin1Char('/') + lakoId.toString();
}

} // namespace

EgyenlegReport::EgyenlegReport(bool all, const QString& title)
    : qryEgyenleg(std::make_unique<Dataset>()), ds(std::make_unique<Dataset>()),
      lakoegy(std::make_unique<Dataset>()), m_all(all), m_source(qryEgyenleg.get())
{
    setTitle(title);
    page().setA4(false);
    page().top = 10;
    page().bottom = 10;
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    // Runs at each print: the figures of a previous run are cleared before openData reopens the
    // datasets, so the sums never carry over between prints.
    onBeforePrint([this](Report&) {
        m_fig = {};
        openData();
    });

    ReportBand& ph = pageHeader(32);
    ph.system(100, 0.3, 90, 4, SysData::Date, QStringLiteral("Kivonat készült: "))
        .setFont(PageFont::of(8))
        .setItalic()
        .alignRight();
    if (!m_all)
        ph.system(100, 5, 90, 4, SysData::PageNumber, QStringLiteral("Oldalszám: "))
            .setFont(PageFont::of(8))
            .alignRight();
    ph.label(0, 4.5, kWidth, 7.1, QStringLiteral("Folyószámla egyenleg kimutatás"))
        .setFont(PageFont::of(12, true))
        .setFrame(PageItem::FrameAll)
        .alignCenter();
    // Empty label that serves as the bar behind the address and period texts; it is in m_shaded so
    // that ink saving recolours it too.
    ReportItem& bar = ph.label(0, 12.4, kWidth, 5.8, QString());
    m_shaded << &bar;
    // The condominium text comes from head, so the single notice shows it even when the period has
    // no line.
    ReportItem& cimText = ph.computed(1, 12.6, 128, 5.4, [this](const ReportContext& c) {
        return QVariant(head(c, QStringLiteral("CIM")));
    });
    cimText.setFont(PageFont::of(12, true));
    ReportItem& idoLabel = ph.label(132, 12.8, 14, 5, QStringLiteral("Időszak"));
    idoLabel.setBold().setItalic();
    QRLabel3 = &ph.label(146.5, 12.8, 43.5, 5, QString());
    QRLabel3->setBold().setItalic();
    m_shaded << &cimText << &idoLabel << QRLabel3;
    ph.rect(0, 19.3, kWidth, 11.9);
    ph.label(1, 20, 15, 5.5, QStringLiteral("Név:")).setFont(PageFont::of(12, true));
    ph.computed(17, 20, 172, 5.5, [this](const ReportContext& c) {
          return QVariant(head(c, QStringLiteral("LAKONEV")) + QStringLiteral(" (")
                          + head(c, QStringLiteral("ALBETETSZAM")) + QLatin1Char(')'));
      }).setFont(PageFont::of(12, true));
    ph.label(1, 25.5, 15, 5.5, QStringLiteral("Lakás:")).setFont(PageFont::of(12, true));
    ph.computed(17, 25.5, 172, 5.5, [this](const ReportContext& c) {
          return QVariant(head(c, QStringLiteral("LEVIRSZ")) + QLatin1Char(' ')
                          + head(c, QStringLiteral("LEVVAROS")) + QLatin1Char(' ')
                          + head(c, QStringLiteral("LEVCIM")));
      }).setFont(PageFont::of(12, true));

    ReportBand& ch = columnHeader(6);
    const char* const titles[6] = {"Jogcím",          "Tárgyhó",         "Kötelezettség",
                                   "Befizetés",       "Bizonylat száma", "Bizonylat dátuma"};
    for (int i = 0; i < 6; ++i)
        ch.label(kCol[i], 0.5, (i < 5 ? kCol[i + 1] : kWidth) - kCol[i] - 0.5, 5,
                 QString::fromUtf8(titles[i]))
            .setBold();
    ch.line(0, 5.8, kWidth, 5.8);

    // The owner of one unit: the opening line, the lines, the totals and the balance.
    QRGroup1 = &addGroup([](const ReportContext& c) {
        // The \x1f separator keeps name and unit apart in the key: "Kis A" with unit 12 and "Kis
        // A1" with unit 2 would both read "Kis A12" without it.
        return QVariant(c.text(QStringLiteral("LAKONEV")) + QLatin1Char('\x1f')
                        + c.text(QStringLiteral("ALBID")));
    });
    ReportBand& gh = QRGroup1->header(5.5);
    // Each new owner's header reloads the figures, which also zeroes the period sums accumulated
    // for the previous owner.
    gh.onBeforePrint([this](ReportContext& c) {
        loadFigures(c);
        return true;
    });
    ReportItem& ghBar = gh.label(0, 0, kWidth, 5.2, QString());
    ReportItem& opening = gh.label(1, 0.3, 76, 4.6, QStringLiteral("Időszak előtti egyenleg:"));
    opening.setBold().setItalic();
    // Only a positive opening is shown. ds returns the same difference with opposite signs in its
    // two columns: 10000 debited and 7000 credited before the period give openT 3000 and openK
    // -3000, so this cell shows 3000 and the credit cell shows "-".
    ReportItem& openT = gh.computed(kDebitX, 0.3, kDebitW, 4.6, [this](const ReportContext&) {
        return QVariant(openingText(m_fig.openT));
    });
    openT.alignRight();
    ReportItem& openK = gh.computed(kCreditX, 0.3, kCreditW, 4.6, [this](const ReportContext&) {
        return QVariant(openingText(m_fig.openK));
    });
    openK.alignRight();
    m_shaded << &ghBar << &opening << &openT << &openK;

    ReportBand& d = detail(4.5);
    d.setFont(PageFont::of(9));
    // Runs once per printed line, so sumT and sumK hold the owner's period totals by the time the
    // footer prints.
    d.onBeforePrint([this](ReportContext& c) {
        m_fig.sumT += c.number(QStringLiteral("TARTOZIK"));
        m_fig.sumK += c.number(QStringLiteral("KOVETEL"));
        return true;
    });
    d.field(kCol[0] + 0.5, 0.2, kCol[1] - 1, 4, QStringLiteral("JOGCIMNEV"));
    d.field(kCol[1] + 0.5, 0.2, 15, 4, QStringLiteral("TARGYHO"), QStringLiteral("0000.00."));
    // A zero amount prints as a single space, so a line shows only its debit or its credit.
    const auto amount = [](const char* field) {
        const QString f = QString::fromLatin1(field);
        return [f](const ReportContext& c) {
            const double v = c.number(f);
            return isZero(v) ? QVariant(QStringLiteral(" "))
                             : QVariant(NumberFormat::formatFloat(kAmount, v));
        };
    };
    d.computed(kDebitX, 0.2, kDebitW, 4, amount("TARTOZIK")).alignRight();
    d.computed(kCreditX, 0.2, kCreditW, 4, amount("KOVETEL")).alignRight();
    d.field(kCol[4] + 0.5, 0.2, 29, 4, QStringLiteral("BIZSZAM"));
    d.field(kCol[5] + 0.5, 0.2, 30, 4, QStringLiteral("BIZDATUM"));
    // Vertical rules at the left edges of the second to sixth columns.
    for (int i = 1; i < 6; ++i)
        d.line(kCol[i], 0, kCol[i], 4.5, 0.1);

    // Totals: the period's sums plus the opening on its side.
    ReportBand& gf = QRGroup1->footer(m_all ? 70 : 11);
    // With an opening of 3000 and period sums of 5000 debit and 4000 credit, the totals are 8000
    // and 4000. Their difference of 4000 equals closeT 15000 minus closeK 11000 when lakoegy
    // covers the same lines.
    gf.computed(kDebitX, 0.3, kDebitW, 4.5, [this](const ReportContext&) {
          return QVariant(NumberFormat::formatFloat(
              kAmount, m_fig.sumT + (m_fig.openT > 0 ? m_fig.openT : 0)));
      }).alignRight().setBold();
    gf.computed(kCreditX, 0.3, kCreditW, 4.5, [this](const ReportContext&) {
          return QVariant(NumberFormat::formatFloat(
              kAmount, m_fig.sumK + (m_fig.openK > 0 ? m_fig.openK : 0)));
      }).alignRight().setBold();
    gf.line(kDebitX, 0.1, kCreditX + kCreditW, 0.1);
    ReportItem& balBar = gf.label(0, 5, kWidth, 5.5, QString());
    // The balance is taken from the closing sums, not from the printed totals.
    balanceLabel = &gf.computed(0, 5.3, kWidth, 5, [this](const ReportContext&) {
        return QVariant(balanceText(m_fig.closeT, m_fig.closeK));
    });
    balanceLabel->setBold().alignCenter();
    m_shaded << &balBar << balanceLabel;

    // The request, the account, the message and the signature: in the summary of the
    // single notice, under every owner's totals in the other.
    ReportBand& req = m_all ? gf : summary(52);
    // In the every-owner form the block starts at 10.5, just below the balance bar that ends at 5
    // + 5.5, inside the 70-high footer.
    const double top = m_all ? 10.5 : 0;
    QRLabel23 = &req.computed(0.3, top + 0.3, kWidth - 0.6, 4.5,
                              [this](const ReportContext&) {
                                  return QVariant(requestText(m_fig.closeT, m_fig.closeK,
                                                              NaponBelul));
                              });
    QRLabel23->setBold();
    QRLabel36 = &req.label(0.3, m_all ? 15.3 : 4.8, kWidth - 0.6, 4.5,
                           QStringLiteral("Üzemeltetési számla:"));
    // The account label is hidden together with the request when the closing balance is zero or an
    // overpayment.
    req.onBeforePrint([this](ReportContext&) {
        QRLabel36->setVisible(!requestText(m_fig.closeT, m_fig.closeK, NaponBelul).isEmpty());
        return true;
    });
    // setMessage fills this memo; word wrap lets long message lines break within its 25.7 height.
    QRMemo1 = &req.label(0.3, m_all ? 21.2 : 14.8, kWidth - 0.6, 25.7, QString());
    QRMemo1->setWordWrap();
    const double lineY = m_all ? 53.4 : 36.5;
    req.line(120.5, lineY, 188.5, lineY).setPen(0.2, Qt::DotLine);
    QRLabel27 = &req.label(120.5, m_all ? 57.7 : 40.7, 68, 5, QString());
    QRLabel27->alignCenter();
    QRLabel6 = &req.label(120.5, m_all ? 64 : 47.1, 68, 5, QString());
    QRLabel6->alignCenter();
    // The representative of the current condominium.
    onBeforePrint([this](Report&) {
        // Read at every print, so a change of AktThazId between prints shows the new
        // representative.
        const RowSet r = Session::conn().select(
            QStringLiteral("select KOZ_KEP_NEV, KOZ_KEP_TEL from THAZ where ID = ?"), {AktThazId});
        QRLabel27->setText(r.value(0, QStringLiteral("KOZ_KEP_NEV")).toString().trimmed());
        QRLabel6->setText(r.value(0, QStringLiteral("KOZ_KEP_TEL")).toString().trimmed());
    });

    // Called only after every shaded item has been collected; setInkSaving calls it again for
    // later changes.
    applyColours();
}

EgyenlegReport::~EgyenlegReport() = default;

void EgyenlegReport::setMessage(const QStringList& lines)
{
    // One memo line per list entry; an empty list clears the memo.
    QRMemo1->setText(lines.join(QLatin1Char('\n')));
}

void EgyenlegReport::setInkSaving(bool on)
{
    m_inkSaving = on;
    applyColours();
}

void EgyenlegReport::applyColours()
{
    for (ReportItem* it : m_shaded) {
        it->setBackground(m_inkSaving ? QColor(Qt::white) : kGray);
        it->setColor(m_inkSaving ? QColor(Qt::black) : QColor(Qt::white));
    }
}

// Debits above credits mean a debt: closeT 12000 and closeK 9000 give "Tartozás: " with 3000. With
// the two sums swapped the text is "Túlfizetés: " with 3000. A difference below 0.005 gives the
// fixed zero text.
QString EgyenlegReport::balanceText(double closeT, double closeK)
{
    const double b = closeT - closeK;
    if (isZero(b))
        return QStringLiteral("Egyenleg: 0 Ft");
    if (b > 0)
        return QStringLiteral("Tartozás: ") + NumberFormat::formatFloat(kAmount, b);
    return QStringLiteral("Túlfizetés: ") + NumberFormat::formatFloat(kAmount, closeK - closeT);
}

// Returns an empty text for no debt or an overpayment, which also hides the account label. days is
// inserted as given, for example "8".
QString EgyenlegReport::requestText(double closeT, double closeK, const QString& days)
{
    const double b = closeT - closeK;
    if (isZero(b) || b < 0)
        return {};
    return QStringLiteral("Kérem tartozását ") + days
           + QStringLiteral(" napon belül az alábbi számlára szíveskedjék befizetni!");
}

// Tiny positive values such as 0.001 print "-", as zero and negative values do.
QString EgyenlegReport::openingText(double v)
{
    return v > 0 && !isZero(v) ? NumberFormat::formatFloat(kAmount, v) : QStringLiteral("-");
}

// Only the single notice's openData fills m_head, so the every-owner form always reads the current
// row. A negative c.row means there is no row, and an empty text is returned.
QString EgyenlegReport::head(const ReportContext& c, const QString& field) const
{
    if (!m_head.isEmpty())
        return m_head.value(field);
    return c.row >= 0 ? c.text(field).trimmed() : QString();
}

void EgyenlegReport::loadFigures(const ReportContext& c)
{
    const QString key = keyOf(c.value(QStringLiteral("ALBID")), c.value(QStringLiteral("LAKOID")));
    m_fig = {};
    // The single notice's ds has one aggregate row without albid or lakoid, so its first row is
    // taken. The every-owner ds has one row per unit and resident and is searched by key. When
    // nothing matches, the opening stays 0.
    for (int r = 0; r < ds->rowCount(); ++r)
        if (!m_all || keyOf(ds->value(r, QStringLiteral("ALBID")),
                            ds->value(r, QStringLiteral("LAKOID"))) == key) {
            m_fig.openT = ds->value(r, QStringLiteral("TARTOZIK")).toDouble();
            m_fig.openK = ds->value(r, QStringLiteral("KOVETEL")).toDouble();
            break;
        }
    // lakoegy carries albid and lakoid in both forms, so the key is always compared; a unit
    // without a row keeps closing figures of 0.
    for (int r = 0; r < lakoegy->rowCount(); ++r)
        if (keyOf(lakoegy->value(r, QStringLiteral("ALBID")),
                  lakoegy->value(r, QStringLiteral("LAKOID"))) == key) {
            m_fig.closeT = lakoegy->value(r, QStringLiteral("TARTOZIK")).toDouble();
            m_fig.closeK = lakoegy->value(r, QStringLiteral("KOVETEL")).toDouble();
            break;
        }
}

// --- the single notice ---

Trepegyenlegkozolo::Trepegyenlegkozolo() : EgyenlegReport(false, QStringLiteral("Egyenleg Közlő"))
{
    // One page even without a line in the period.
    setPrintIfEmpty(true);
}

void Trepegyenlegkozolo::openData()
{
    const QDate tol = dateOf(TolText);
    const QDate ig = dateOf(IgText);
    QRLabel3->setText(IdoszakText);
    ds->close();
    // Both columns hold the same difference with opposite signs, so one side is positive unless
    // the balance is zero.
    ds->setSql(QStringLiteral("select Sum(tartozik)-Sum(kovetel) tartozik, "
                              "Sum(kovetel)-Sum(tartozik) kovetel FROM EGYENLEG "
                              "where Thazid = ? and ALBID = ? and bizdatum < ? and LAKOID = ?"),
               {AktThazId, AlbId, tol, LakoId});
    ds->open();
    qryEgyenleg->close();
    // The report's rows: this owner's lines from tol to ig inclusive, by date and then by month.
    qryEgyenleg->setSql(QStringLiteral("select egyenleg.*, ('Társasház:' || thaz.nev) as cim "
                                       "from EGYENLEG inner join thaz on thaz.id=thazid "
                                       "where Thazid = ? and ALBID = ? and LAKOID = ? "
                                       "and bizdatum Between ? and ? order by Bizdatum,targyho"),
                        {AktThazId, AlbId, LakoId, tol, ig});
    qryEgyenleg->open();
    lakoegy->close();
    // Totals up to ig inclusive, grouped so the row carries the albid and lakoid that loadFigures
    // compares.
    lakoegy->setSql(QStringLiteral("select Sum(tartozik) tartozik, Sum(kovetel) kovetel, "
                                   "albid, lakoid FROM EGYENLEG where Thazid = ? "
                                   "and bizdatum <= ? and albid = ? and lakoid = ? "
                                   "group by albid,lakoid"),
                    {AktThazId, ig, AlbId, LakoId});
    lakoegy->open();
    // The heading names the owner from the relationship, lines in the period or not.
    m_head.clear();
    // Taken from the unit-resident relationship rather than from the lines, so a period without
    // lines still gets a heading; the keys are the ones head reads.
    const RowSet h = Session::conn().select(
        QStringLiteral("select l.NEV, l.IRSZ, l.VAROS, l.CIM, a.ALBSZAM, t.NEV as THAZNEV "
                       "from ALB_LAKO_KAPCS l join ALBETETEK a on a.ID = l.ALB_ID "
                       "join THAZ t on t.ID = a.THAZ_ID where l.ALB_ID = ? and l.LAKO_ID = ?"),
        {AlbId, LakoId});
    const auto v = [&h](const char* f) {
        return h.value(0, QString::fromLatin1(f)).toString().trimmed();
    };
    m_head.insert(QStringLiteral("LAKONEV"), v("NEV"));
    m_head.insert(QStringLiteral("LEVIRSZ"), v("IRSZ"));
    m_head.insert(QStringLiteral("LEVVAROS"), v("VAROS"));
    m_head.insert(QStringLiteral("LEVCIM"), v("CIM"));
    m_head.insert(QStringLiteral("ALBETETSZAM"), v("ALBSZAM"));
    m_head.insert(QStringLiteral("CIM"), QStringLiteral("Társasház:") + v("THAZNEV"));
    // The closing balance also decides the request of a notice without lines.
    if (!lakoegy->isEmpty()) {
        // Set after the print handler has reset m_fig. With no lines no group header runs
        // loadFigures, so these values alone decide the summary's request.
        m_fig.closeT = lakoegy->value(0, QStringLiteral("TARTOZIK")).toDouble();
        m_fig.closeK = lakoegy->value(0, QStringLiteral("KOVETEL")).toDouble();
    }
}

// --- every owner ---

TrepEgyenlegmind::TrepEgyenlegmind() : EgyenlegReport(true, QStringLiteral("Egyenlegközlő"))
{
    QRGroup1->setNewPage(true);
}

void TrepEgyenlegmind::openData()
{
    const QDate tol = dateOf(TolText);
    const QDate ig = dateOf(IgText);
    QRLabel3->setText(IdoszakText);
    // Every order ends in albid, date and month, so the rows of one unit stay together and in date
    // order. A Rendezes outside 0 to 2 falls back to ordering by name.
    static const char* const kOrder[] = {
        " order by lakonev,albid,Bizdatum,targyho",
        " order by levirsz,levvaros,levcim,albid,Bizdatum,targyho",
        " order by albetetszam,albid,Bizdatum,targyho"};
    qryEgyenleg->close();
    // Only units with a line in the period become rows, so an owner without one gets no page.
    qryEgyenleg->setSql(QStringLiteral("select egyenleg.*, ('Társasház:' || thaz.nev) as cim "
                                       "from EGYENLEG inner join thaz on thaz.id=thazid "
                                       "where Thazid = ? and bizdatum Between ? and ?")
                            + QString::fromLatin1(kOrder[Rendezes >= 0 && Rendezes <= 2
                                                             ? Rendezes
                                                             : 0]),
                        {AktThazId, tol, ig});
    qryEgyenleg->open();
    ds->close();
    // Grouped by unit and resident, unlike the single notice, so loadFigures can find each owner's
    // opening row by key. An owner with no line before the period gets no row, and the opening
    // stays 0.
    ds->setSql(QStringLiteral("select Sum(tartozik)-Sum(kovetel) tartozik, "
                              "Sum(kovetel)-Sum(tartozik) kovetel, albid, lakoid FROM EGYENLEG "
                              "where Thazid = ? and bizdatum < ? group by albid,lakoid"),
               {AktThazId, tol});
    ds->open();
    lakoegy->close();
    lakoegy->setSql(QStringLiteral("select Sum(tartozik) tartozik, Sum(kovetel) kovetel, "
                                   "albid, lakoid FROM EGYENLEG where Thazid = ? "
                                   "and bizdatum <= ? group by albid,lakoid"),
                    {AktThazId, ig});
    lakoegy->open();
}
