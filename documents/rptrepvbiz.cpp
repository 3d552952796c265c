/*
 * Lays out and fills the posting sheet of a mixed voucher. The constructor builds the header
 * labels, the column titles, a detail line whose amount goes into the debit or the credit column,
 * the summary labels and three signature lines. fill opens the item query into Ds and sets the
 * label texts from two separate selects on the condominium and the voucher head; print runs fill
 * under tryDb and prints only if it succeeded.
 */
#include "documents/rptrepvbiz.h"

#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

namespace
{

// Printable width: 210 mm minus the two 10 mm margins set in the constructor.
constexpr double kWidth = 190;
const QString kMoney = QStringLiteral(",0.00");

// The amount of an item in the column of its side, else nothing.
ReportValueFn sideAmount(const char* side)
{
    // TKJEL is trimmed and compared with "T" or "K", so each item's FT shows in at most one of the
    // two columns; any other mark shows it in neither.
    const QString s = QString::fromLatin1(side);
    return [s](const ReportContext& c) -> QVariant {
        if (c.value(QStringLiteral("TKJEL")).toString().trimmed() != s)
            return QString();
        return NumberFormat::formatFloat(kMoney, c.number(QStringLiteral("FT")));
    };
}

// A caption over a dotted line for a signature.
void signature(ReportBand& b, double x, const QString& caption)
{
    // Three signatures at x 0, 67.5 and 135, each 55 wide, so the last one ends at kWidth.
    b.line(x, 6, x + 55, 6).setPen(0.2, Qt::DotLine);
    b.label(x, 7, 55, 4.5, caption).alignCenter();
}

} // namespace

// Ds is declared before m_source, so Ds.get() is already valid when the source is built.
TRptRepVbiz::TRptRepVbiz() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    const QString title = QStringLiteral("Vegyes könyvelési bizonylat");
    setTitle(title);
    page().setA4(false);
    page().left = page().right = page().top = page().bottom = 10;
    setDataSource(&m_source);
    setPrintIfEmpty(true);
    setFont(PageFont::of(9));

    ReportBand& ph = pageHeader(38);
    Haz = &ph.label(0, 0, 100, 5, QString());
    Varos = &ph.label(0, 5, 100, 5, QString());
    // The title block at y 16 sits between the condominium lines and the number and date line at
    // 25.
    ReportFrame::addListHeader(ph, kWidth, 16, title);
    Cim = &ph.label(0, 10, 110, 5, QString());
    Szam = &ph.label(0, 25, 95, 5, QString());
    Datum = &ph.label(95, 25, 95, 5, QString());
    Datum->alignRight();
    Megj = &ph.label(0, 31, kWidth, 5, QString());
    Megj->alignCenter();

    ReportBand& ch = columnHeader(7);
    ch.line(0, 0, kWidth, 0);
    ch.label(0, 1, 15, 5, QStringLiteral("Tétel")).setBold();
    ch.label(16, 1, 64, 5, QStringLiteral("Főkönyvi szám")).setBold();
    ch.label(81, 1, 55, 5, QStringLiteral("Szöveg")).setBold();
    ch.label(137, 1, 26, 5, QStringLiteral("Tartozik")).setBold().alignRight();
    ch.label(164, 1, 26, 5, QStringLiteral("Követel")).setBold().alignRight();
    ch.line(0, 7, kWidth, 7);

    ReportBand& d = detail(5);
    d.field(0, 0.3, 15, 4.5, QStringLiteral("TETEL"), QStringLiteral("00\".\""));
    d.field(16, 0.3, 64, 4.5, QStringLiteral("FRNEV"));
    d.field(81, 0.3, 55, 4.5, QStringLiteral("SZOVEG"));
    d.computed(137, 0.3, 26, 4.5, sideAmount("T")).alignRight();
    d.computed(164, 0.3, 26, 4.5, sideAmount("K")).alignRight();

    ReportBand& s = summary(8);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1.5, 136, 5, QStringLiteral("Bizonylat forgalma összesen:")).setBold();
    // The totals come from the head's TARTOZIK and KOVETEL, not from summing the items.
    Tartozik = &s.label(137, 1.5, 26, 5, QString());
    Kovetel = &s.label(164, 1.5, 26, 5, QString());
    for (ReportItem* it : {Tartozik, Kovetel})
        it->setBold().alignRight();

    ReportBand& pf = pageFooter(14);
    signature(pf, 0, QStringLiteral("Készítette"));
    signature(pf, 67.5, QStringLiteral("Gépkönyvelte"));
    signature(pf, 135, QStringLiteral("Ellenőrizte"));
}

TRptRepVbiz::~TRptRepVbiz() = default;

namespace RepVbiz
{

void fill(TRptRepVbiz& r, int thazId, int ev, int id, int fkvTip)
{
    Session& s = Session::conn();
    const QVariantList key{thazId, ev, id};
    // Closing first lets a reused report reopen with new SQL; fkvTip 1 selects view VBIZ1, any
    // other value VBIZ0.
    r.Ds->close();
    r.Ds->setSql(QStringLiteral("Select VB.* from VBIZ%1 VB inner join THAZ on VB.THAZID = THAZ.ID "
                                "Where VB.THAZID = ? and VB.EV = ? and VB.ID = ? Order By VB.TETEL")
                     .arg(fkvTip == 1 ? 1 : 0),
                 key);
    r.Ds->open();
    const RowSet th = s.select(
        QStringLiteral("select NEV, IRSZAM, VAROS, UTCA, HAZ from THAZ where ID = ?"), {thazId});
    auto thaz = [&th](const char* f) {
        return th.isEmpty() ? QString() : th.value(0, QString::fromLatin1(f)).toString().trimmed();
    };
    r.Haz->setText(thaz("NEV"));
    r.Varos->setText(thaz("VAROS"));
    // Parts are joined without trimming, so a missing part leaves a double space.
    r.Cim->setText(thaz("IRSZAM") + QLatin1Char(' ') + thaz("VAROS") + QLatin1Char(' ')
                   + thaz("UTCA") + QLatin1Char(' ') + thaz("HAZ"));
    const RowSet head = s.select(QStringLiteral("select ID, VBDAT, MEGJ, TARTOZIK, KOVETEL "
                                                "from VEGYESF where THAZID = ? and EV = ? and ID = ?"),
                                 key);
    // A missing head row gives an invalid QVariant: the number and date print empty after their
    // captions and both totals as 0.
    auto value = [&head](const char* f) {
        return head.isEmpty() ? QVariant() : head.value(0, QString::fromLatin1(f));
    };
    r.Szam->setText(QStringLiteral("Bizonylat Száma: ") + value("ID").toString());
    r.Datum->setText(QStringLiteral("Bizonylat dátuma: ")
                     + value("VBDAT").toDate().toString(QStringLiteral("yyyy.MM.dd")));
    r.Megj->setText(value("MEGJ").toString().trimmed());
    r.Tartozik->setText(NumberFormat::formatFloat(kMoney, value("TARTOZIK").toDouble()));
    r.Kovetel->setText(NumberFormat::formatFloat(kMoney, value("KOVETEL").toDouble()));
}

void print(QWidget* owner, int thazId, int ev, int id, int fkvTip)
{
    TRptRepVbiz r;
    // When fill throws, tryDb returns false and nothing is printed.
    if (!tryDb(owner, [&] { fill(r, thazId, ev, id, fkvTip); }))
        return;
    ReportFrame::printSequence(r, owner);
    // Ds is closed only after the print sequence has returned.
    r.Ds->close();
}

} // namespace RepVbiz
