/*
 * Lays out the ledger-line lists on one shared A4 page. The base constructor builds the page
 * header, the column header and the detail line, and each subclass adds its own groups. The totals
 * helper puts the debit, credit, side and balance into any band, working the printed figures out
 * of hidden running sums. The card groups by account and then by day, so its rows must arrive in
 * that order. The condominium lines stay empty until setCondominium fills them.
 */
#include "reports/rptfokart.h"

#include "core/dataset.h"
#include "reports/reportframe.h"
#include "reports/rptfokartquery.h"
#include "reports/rptlikvid.h"

#include <cmath>

namespace {

// Column places of the detail and the totals.
constexpr double kBizsz = 0;
// Amount columns are kAmountW wide: debit runs from 196 to 222 and credit from 223 to 249, leaving
// 250 for the side mark and 254 for the balance.
constexpr double kEll = 33;
constexpr double kSzla = 52;
constexpr double kNj = 83;
constexpr double kSzoveg = 108;
constexpr double kNyito = 175;
constexpr double kTft = 196;
constexpr double kKft = 223;
constexpr double kSide = 250;
constexpr double kBal = 254;
constexpr double kAmountW = 26;

} // namespace

LedgerLinesReport::LedgerLinesReport(const QString& title, const QString& groupCaption,
                                     const QString& amountMask, const QString& counterCaption)
    : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(title);
    page().setA4(true);
    setDataSource(&m_source);
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);

    setFont(PageFont::of(8));
    ReportBand& ph = pageHeader(30);
    // Blank here; setCondominium fills the three lines before printing.
    nev = &ph.label(0, 0, 150, kLine, QString());
    nev->setBold();
    iv = &ph.label(0, kLine, 150, kLine, QString());
    uh = &ph.label(0, 2 * kLine, 150, kLine, QString());
    ReportFrame::addListHeader(ph, kWidth, 13, title);
    Idoszak = &ph.label(0, 21, kWidth, kLine, QString());
    Idoszak->alignCenter();
    QRLabel10 = &ph.label(0, 25, kWidth, kLine, QString());
    QRLabel10->alignCenter();

    ReportBand& ch = columnHeader(10);
    ch.line(0, 0.3, kWidth, 0.3);
    ch.label(kBizsz, 1, 40, kLine, groupCaption).setBold();
    ch.label(kBizsz, 5, 32, kLine, QStringLiteral("Bizonylatszám"));
    ch.label(kEll, 5, 18, kLine, counterCaption);
    ch.label(kSzla, 5, 30, kLine, QStringLiteral("Számlaszám"));
    ch.label(kNj, 5, 24, kLine, QStringLiteral("Napló"));
    ch.label(kSzoveg, 5, 66, kLine, QStringLiteral("esemény"));
    // The openings are not printed: the column stays empty.
    ch.label(kNyito, 5, 20, kLine, QStringLiteral("Nyitó")).alignRight();
    ch.label(kTft, 5, kAmountW, kLine, QStringLiteral("Tartozik forgalom")).alignRight();
    ch.label(kKft, 5, kAmountW, kLine, QStringLiteral("Követel forgalom")).alignRight();
    ch.label(kBal, 5, 23, kLine, QStringLiteral("Egyenleg")).alignRight();
    ch.line(0, 9.5, kWidth, 9.5);

    ReportBand& d = detail(kLine);
    d.field(kBizsz, 0, 32, kLine, QStringLiteral("BIZSZ"));
    d.field(kEll, 0, 18, kLine, QStringLiteral("ELLSZLA"));
    d.field(kSzla, 0, 30, kLine, QStringLiteral("SZAMLASZAM"));
    d.computed(kNj, 0, 24, kLine, [](const ReportContext& c) {
        return LedgerLines::kindText(c.text(QStringLiteral("NJ")));
    });
    d.field(kSzoveg, 0, 66, kLine, QStringLiteral("SZOVEG"));
    d.field(kTft, 0, kAmountW, kLine, QStringLiteral("TFT"), amountMask).alignRight();
    d.field(kKft, 0, kAmountW, kLine, QStringLiteral("KFT"), amountMask).alignRight();
}

LedgerLinesReport::~LedgerLinesReport() = default;

void LedgerLinesReport::setCondominium(const QString& name, const QString& town,
                                       const QString& street)
{
    nev->setText(name);
    iv->setText(town);
    uh->setText(street);
}

QString LedgerLinesReport::accountText(const ReportContext& c)
{
    return c.text(QStringLiteral("FKV")) + QLatin1Char(' ') + c.text(QStringLiteral("NEV"));
}

// Each call adds its own pair of hidden sums to the given band. The card's account footer, day
// footer and summary therefore keep separate running totals over their own rows.
void LedgerLinesReport::totals(ReportBand& band, double y, const QString& mask,
                               Openings openings)
{
    // The sums are kept by hidden items; what prints is worked out of them.
    ReportItem* t = &band.sum(kTft, y, kAmountW, kLine, QStringLiteral("TFT"));
    ReportItem* k = &band.sum(kKft, y, kAmountW, kLine, QStringLiteral("KFT"));
    t->setVisible(false);
    k->setVisible(false);
    // Only the Added mode adds the row's NTFT and NKFT to the printed debit and credit; the other
    // modes add 0.
    auto opening = [openings](const ReportContext& c, const char* f) {
        return openings == Openings::Added ? c.number(QString::fromLatin1(f)) : 0.0;
    };
    band.computed(kTft, y, kAmountW, kLine, [t, opening](const ReportContext& c) {
            return t->sumValue() + opening(c, "NTFT");
        }, mask).alignRight().setBold();
    band.computed(kKft, y, kAmountW, kLine, [k, opening](const ReportContext& c) {
            return k->sumValue() + opening(c, "NKFT");
        }, mask).alignRight().setBold();
    // In every mode the side is judged from the plain sums, without the openings.
    band.computed(kSide, y, 4, kLine, [t, k](const ReportContext&) {
            return TRptLikvid::sideMark(t->sumValue(), k->sumValue());
        }).setBold();
    // With a debit sum of 1000, a credit sum of 700, NTFT 200 and NKFT 100, Added prints
    // |1000+200-700-100| = 400, Summary prints |300|+|100| = 400 and None prints 300. With NTFT
    // 100 and NKFT 200 instead, Added gives 200 while Summary still gives 400.
    band.computed(kBal, y, 23, kLine, [t, k, openings](const ReportContext& c) {
            const double nt = c.number(QStringLiteral("NTFT"));
            const double nk = c.number(QStringLiteral("NKFT"));
            switch (openings) {
            case Openings::Added:
                return std::fabs(t->sumValue() + nt - k->sumValue() - nk);
            case Openings::Summary:
                return std::fabs(t->sumValue() - k->sumValue()) + std::fabs(nt - nk);
            case Openings::None:
                break;
            }
            return std::fabs(t->sumValue() - k->sumValue());
        }, mask).alignRight().setBold();
}

// Account groups sit outside day groups, matching the card query's order by account and then date.
// Any other row order would split the groups.
TRptfokart::TRptfokart()
    : LedgerLinesReport(QStringLiteral("Főkönyvi karton"), QStringLiteral("Dátum"),
                        QStringLiteral(",#.00;;#"), QStringLiteral("Ell.Szla"))
{
    const QString mask = QStringLiteral(",#.00;;#");
    fkv = &addGroup(QStringLiteral("FKV"));
    fkv->header(kLine + 1).computed(0, 0.5, 170, kLine, &accountText).setBold();
    ReportBand& ff = fkv->footer(kLine + 2);
    ff.computed(0, 0.5, 170, kLine, [](const ReportContext& c) {
          return accountText(c) + QStringLiteral(" összesen:");
      }).setBold();
    // The account footer carries the openings in its totals, while the day footer below totals
    // only that day's lines.
    totals(ff, 0.5, mask, Openings::Added);

    datum = &addGroup(QStringLiteral("DATUM"));
    datum->header(kLine).field(0, 0, 40, kLine, QStringLiteral("DATUM")).setBold();
    ReportBand& df = datum->footer(kLine + 1);
    df.computed(kSzoveg - 40, 0, 106, kLine, [](const ReportContext& c) {
          return c.text(QStringLiteral("DATUM")) + QStringLiteral(" forgalma összesen:");
      });
    totals(df, 0, mask, Openings::None);

    Sb = &summary(kLine + 3);
    Sb->line(0, 0.5, kWidth, 0.5);
    Sb->label(0, 1.5, 100, kLine, QStringLiteral("összesen:")).setBold();
    // The grand total uses Summary, which adds the balance of the openings to the balance of the
    // period's lines.
    totals(*Sb, 1.5, mask, Openings::Summary);
}
