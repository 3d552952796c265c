/*
 * Lays out the supplementary-data report over a Dataset supplied by the caller, which m_source
 * wraps. The page header combines the shared list header with three small condominium lines and
 * the unit and owner lines, followed by a ruled column header. Each detail row prints TIPUSNEV as
 * the question and VALASZ_C as the answer. The constructor leaves the label texts empty; callers
 * fill Haz, Varos, Cim, QRLabel4 and QRLabel5.
 */
#include "register/repthkieg.h"

#include "reports/reportframe.h"

TrepTHKieg::TrepTHKieg(Dataset* data) : m_source(data)
{
    const QString title = QStringLiteral("Társasházi kiegészítő adatok");
    setTitle(title);
    page().setA4(false);
    page().left = page().right = page().top = page().bottom = 10;
    setDataSource(&m_source);
    setPrintIfEmpty(true);

    ReportBand& ph = pageHeader(30.4);
    ReportFrame::addListHeader(ph, 190, 12.7, title);
    // The print date and the page number in small print.
    for (int i = 0; i < 2; ++i)
        ph.items()[i]->setFontSize(8);
    Haz = &ph.label(0, 0, 100, 4, QString());
    Varos = &ph.label(0, 4, 100, 4, QString());
    Cim = &ph.label(0, 8, 100, 4, QString());
    for (ReportItem* it : {Haz, Varos, Cim})
        it->setFontSize(8);
    QRLabel4 = &ph.label(0, 21.2, 190, 4.2, QString());
    QRLabel5 = &ph.label(0, 25.4, 190, 4.2, QString());
    for (ReportItem* it : {QRLabel4, QRLabel5})
        it->setFontSize(10);

    ReportBand& ch = columnHeader(8.2);
    ch.line(0, 0, 190, 0);
    ch.label(0, 1.6, 60, 5, QStringLiteral("Kérdés")).setFontSize(10).setBold();
    ch.label(61.4, 1.6, 128.6, 5, QStringLiteral("Válasz")).setFontSize(10).setBold();
    ch.line(0, 8.2, 190, 8.2);

    ReportBand& d = detail(5.0);
    // Word wrap plus stretch let a row grow taller than 5 for long questions or answers instead of
    // clipping them.
    d.field(0, 0.3, 60, 4.5, QStringLiteral("TIPUSNEV")).setFontSize(10).setWordWrap()
        .setStretch();
    d.field(61.4, 0.3, 128.6, 4.5, QStringLiteral("VALASZ_C")).setFontSize(10).setWordWrap()
        .setStretch();
}

TrepTHKieg::~TrepTHKieg() = default;
