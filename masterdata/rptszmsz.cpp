/*
 * Prints the SZMSZ rich text of DOC in one stretching detail band, so a long text flows over
 * pages; openData must run first.
 */
#include "masterdata/rptszmsz.h"

#include "core/dataset.h"

TRptszmsz::TRptszmsz() : Doc(std::make_unique<Dataset>()), m_source(Doc.get())
{
    setTitle(QStringLiteral("SzMSz minta"));
    page().setA4(false);
    setDataSource(&m_source);
    detail(10).richText(0, 0, 190, 10, QStringLiteral("SZMSZ")).setStretch();
}

TRptszmsz::~TRptszmsz() = default;

void TRptszmsz::openData()
{
    Doc->setSql(QStringLiteral("select SZMSZ from DOC"));
    Doc->open();
}
