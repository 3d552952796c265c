/*
 * Builds the legal-title list, where each title prints its code, name, type and cost type beside
 * seven posting lines. The constructor lays out a page header with the condominium lines, a column
 * header and a detail band. In that band each of the seven computed lines joins one posting row's
 * account, account name and side through postingLine. Callers open the view with openData, which
 * picks the query by bookkeeping kind through sqlFor, and fill the header with setCondominium.
 * m_source takes Ds.get() in the initialiser list, which works because Ds is declared first and so
 * is built first.
 */
#include "reports/rptjc.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

namespace {

// The seven posting rows: account column and side column of the view.
const char* const kRows[][2] = {{"BNKFKV", "BNKTK"}, {"PZTFKV", "PZTTK"}, {"FKV1", "TK1"},
                                {"FKV2", "TK2"},     {"FKV3", "TK3"},     {"FKV4", "TK4"},
                                {"FKV5", "TK5"}};

// Height of one text line; the column header and detail heights and every line's y offset are
// multiples of it.
constexpr double kLine = 4.5;

} // namespace

TRptJc::TRptJc() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Könyvelési jogcímek"));
    page().setA4(false);
    setDataSource(&m_source);

    ReportBand& ph = pageHeader(23);
    Haz = &ph.label(0, 0, 120, 5, QString());
    Haz->setBold();
    Varos = &ph.label(0, 5, 120, 5, QString());
    Utca = &ph.label(0, 10, 120, 5, QString());
    ReportFrame::addListHeader(ph, 190, 15, QStringLiteral("Könyvelési jogcímek"));

    // Three stacked heading lines (13.5) plus 1.5 of room for the rule drawn at 14.3.
    ReportBand& ch = columnHeader(3 * kLine + 1.5);
    ch.label(0, 0, 25, kLine, QStringLiteral("Kód")).setBold();
    ch.label(27, 0, 68, kLine, QStringLiteral("Név")).setBold();
    ch.label(27, kLine, 68, kLine, QStringLiteral("Típus")).setBold();
    ch.label(27, 2 * kLine, 68, kLine, QStringLiteral("Költségnem")).setBold();
    ch.label(97, 0, 93, kLine, QStringLiteral("Könyvelési sorok")).setBold();
    ch.line(0, 3 * kLine + 0.8, 190, 3 * kLine + 0.8);

    // Seven posting lines of 4.5 fill 31.5; the closing rule sits at 32.5, inside the 33.5 band.
    ReportBand& d = detail(7 * kLine + 2);
    d.field(0, 0, 25, kLine, QStringLiteral("KOD"));
    d.field(27, 0, 68, kLine, QStringLiteral("NEV")).setBold();
    d.field(27, kLine, 68, kLine, QStringLiteral("JOGTIPUS"));
    d.field(27, 2 * kLine, 68, kLine, QStringLiteral("KTGNEM"));
    // fkv and tk are captured by value, so each of the seven lambdas keeps its own column pair
    // after the loop ends; line i prints at y = i * 4.5, e.g. FKV2/TK2 (i = 3) at 13.5.
    for (int i = 0; i < 7; ++i) {
        const QString fkv = QString::fromLatin1(kRows[i][0]);
        const QString tk = QString::fromLatin1(kRows[i][1]);
        d.computed(97, i * kLine, 93, kLine,
                   [fkv, tk](const ReportContext& c) { return postingLine(c, fkv, tk); });
    }
    d.line(0, 7 * kLine + 1, 190, 7 * kLine + 1, 0.1);
}

TRptJc::~TRptJc() = default;

QString TRptJc::sqlFor(int fkvTipus)
{
    // Any nonzero kind reads JogcimFk1; only 0 reads JogcimFk0. Both are ordered by code.
    return fkvTipus != 0 ? QStringLiteral("select * From JogcimFk1 Order by KOd")
                         : QStringLiteral("select * From JogcimFk0 Order by KOd");
}

void TRptJc::openData(int fkvTipus)
{
    Ds->setSql(sqlFor(fkvTipus));
    Ds->open();
}

void TRptJc::setCondominium(const QString& nev, const QString& varos, const QString& utca)
{
    Haz->setText(nev);
    Varos->setText(varos);
    Utca->setText(utca);
}

// Reads the account column, the column of the same name with "N" appended, and the side column.
// For example "381", "Pénztár" and "T" give "381 Pénztár T". Blanks from empty outer parts are
// trimmed, so an all-empty row gives an empty line. An empty name still leaves two blanks inside,
// as in "381  T".
QString TRptJc::postingLine(const ReportContext& c, const QString& fkv, const QString& tk)
{
    return (c.text(fkv) + QLatin1Char(' ') + c.text(fkv + QLatin1Char('N')) + QLatin1Char(' ')
            + c.text(tk))
        .trimmed();
}
