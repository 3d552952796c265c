/*
 * Lays out the cost-type list: a page header, column titles, two nested groups and one detail
 * line, all reading Ds through m_source. openData sets the query that supplies the fields the
 * bands name, then opens it.
 */
#include "masterdata/rptktgn.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

// m_source receives Ds.get() in the initializer list. This is valid only because Ds is declared
// before m_source, and members are initialized in declaration order.
TRptKtgn::TRptKtgn() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Költségnemek"));
    page().setA4(false);
    setDataSource(&m_source);

    ReportBand& ph = pageHeader(16);
    ReportFrame::addListHeader(ph, 190, 8, QStringLiteral("Költségnemek"));

    ReportBand& ch = columnHeader(7);
    ch.label(0, 0, 50, 5, QStringLiteral("Típus")).setBold();
    ch.label(50, 0, 60, 5, QStringLiteral("Csoport")).setBold();
    ch.label(110, 0, 80, 5, QStringLiteral("Költségnem")).setBold();
    ch.line(0, 5.8, 190, 5.8);

    // The group kinds form the outer group and the types the inner one. The query sorts by s.nev,
    // t.nev, n.nev in that same nesting, so each group's rows come together.
    ReportGroup& kind = addGroup(QStringLiteral("CSOPORTNEV"));
    kind.header(6).field(0, 0, 50, 5, QStringLiteral("CSOPORTNEV")).setBold();
    ReportGroup& group = addGroup(QStringLiteral("TIPUSNEV"));
    group.header(5).field(50, 0, 60, 5, QStringLiteral("TIPUSNEV")).setBold();
    detail(5).field(110, 0, 80, 5, QStringLiteral("NEV"));
}

TRptKtgn::~TRptKtgn() = default;

void TRptKtgn::openData()
{
    Ds->setSql(QStringLiteral("Select s.nev Csoportnev, n.Id, n.Nev, n.tipus, t.Nev Tipusnev "
                              "from Ktgnem  n "
                              "INNER Join Ktgntip t on n.tipus = t.Id "
                              "INNER Join SEGED s on s.kod = t.tipus "
                              "WHERE s.TABLA = 'KTGELSZ' "
                              "ORDER BY s.nev, t.nev, n.nev"));
    Ds->open();
}
