/*
 * Lays out the journal-ledger row list: each row with its column, its counter-row and the
 * balance-sheet or profit-statement line it is classed under. The line text MEBESOROLAS is a
 * calculated field of ADODataSet1. It looks the line up in qryMerleg or qryEredkim, so openData
 * opens those two lists before the main set.
 */
#include "masterdata/rptrovat.h"

#include "core/dataset.h"
#include "masterdata/nfkrovat.h"
#include "reports/reportframe.h"

TrptRovat::TrptRovat()
    : qryMerleg(std::make_unique<Dataset>()), qryEredkim(std::make_unique<Dataset>()),
      ADODataSet1(std::make_unique<Dataset>()), m_source(ADODataSet1.get())
{
    setTitle(QStringLiteral("Naplófőkönyvi rovatok"));
    page().setA4(false);
    setDataSource(&m_source);

    ReportBand& ph = pageHeader(16);
    ReportFrame::addListHeader(ph, 190, 8, QStringLiteral("Naplófőkönyvi rovatok"));

    ReportBand& ch = columnHeader(7);
    ch.label(0, 0, 20, 5, QStringLiteral("Rovat")).setBold();
    ch.label(20, 0, 95, 5, QStringLiteral("Megnevezés")).setBold();
    ch.label(115, 0, 75, 5, QStringLiteral("Kézi naplófőkönyv rovata")).setBold();
    ch.line(0, 5.8, 190, 5.8);

    ReportBand& d = detail(16);
    d.field(0, 0, 20, 5, QStringLiteral("ROVAT"));
    d.field(20, 0, 95, 5, QStringLiteral("NEV"));
    d.field(115, 0, 75, 5, QStringLiteral("KEZINEV"));
    d.label(20, 5, 25, 5, QStringLiteral("Ellenrovat:"));
    d.field(45, 5, 15, 5, QStringLiteral("EROVAT"));
    d.field(60, 5, 130, 5, QStringLiteral("ENEV"));
    d.label(20, 10, 25, 5, QStringLiteral("Besorolás:"));
    d.field(45, 10, 145, 5, QStringLiteral("MEBESOROLAS"));

    // The lambda captures this, so it uses the report's own line lists and is valid only while the
    // report exists.
    ADODataSet1->addCalcField(QStringLiteral("MEBESOROLAS"), [this](const Dataset& ds, int row) {
        return QVariant(besorolasText(ds.value(row, QStringLiteral("NFK")).toInt(),
                                      ds.value(row, QStringLiteral("BESOROLAS")).toInt()));
    });
}

TrptRovat::~TrptRovat() = default;

QString TrptRovat::besorolasText(int nfk, int besorolas) const
{
    const QString none = QStringLiteral("- NEM BESOROLT -");
    if (besorolas <= 0)
        return none;
    // Example: nfk 10 with besorolas 5 looks up REC_ID 5 in eredkim and gives its MEGNEV plus " -
    // Eredménykimutatás". nfk 3 would search merleg instead, and nfk 25 gives the not-classed
    // text.
    const bool profit = NfkRovat::isOneSided(nfk);
    if (!profit && !NfkRovat::isTwoSided(nfk))
        return none;
    const Dataset* lines = profit ? qryEredkim.get() : qryMerleg.get();
    const int at = lines->findRow(QStringLiteral("REC_ID"), besorolas);
    // A classification number missing from the chosen list also shows as not classed.
    if (at < 0)
        return none;
    return lines->value(at, QStringLiteral("MEGNEV")).toString()
           + (profit ? QStringLiteral(" - Eredménykimutatás") : QStringLiteral(" - Mérleg"));
}

void TrptRovat::openData()
{
    qryMerleg->setSql(QStringLiteral("select * from merleg order by REC_ID"));
    qryMerleg->open();
    qryEredkim->setSql(QStringLiteral("select * from eredkim order by REC_ID"));
    qryEredkim->open();
    // The left join keeps rows without a counter-row, showing '-' and '- NINCS ELLENROVAT -' for
    // them. The inner join drops rows whose NFK matches no nfk row.
    ADODataSet1->setSql(QStringLiteral(
        "select rovat.*,coalesce(rovat_view.rovat,'-') as erovat,"
        "coalesce(rovat_view.nev,'- NINCS ELLENROVAT -') as enev,nfk.nev as kezinev "
        "from rovat left join rovat_view on rovat.ellenrovat=rovat_view.id "
        "inner join nfk on rovat.nfk=nfk.id order by rovat.rovat"));
    ADODataSet1->open();
}
