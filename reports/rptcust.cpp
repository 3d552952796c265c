/*
 * Lists the partners on landscape A4, one row per partner: the page header shows the current
 * condominium and the list title, then come column titles and each partner's code, name, post
 * code, town and address. The caller runs openData() to fill cust and setCondominium() for the
 * header, both before printing.
 */
#include "reports/rptcust.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

TRptcust::TRptcust() : cust(std::make_unique<Dataset>()), m_source(cust.get())
{
    setTitle(QStringLiteral("Partnerek adatai"));
    page().setA4(true);
    setDataSource(&m_source);

    ReportBand& ph = pageHeader(23);
    // The header labels start empty; setCondominium() writes into them through these pointers, so
    // it needs the constructor to have run.
    Haz = &ph.label(0, 0, 150, 5, QString());
    Haz->setBold();
    Varos = &ph.label(0, 5, 150, 5, QString());
    Utca = &ph.label(0, 10, 150, 5, QString());
    ReportFrame::addListHeader(ph, 277, 15, QStringLiteral("Partnerek adatai"));

    ReportBand& ch = columnHeader(7);
    ch.label(0, 0, 25, 5, QStringLiteral("Sorszam")).setBold();
    ch.label(27, 0, 100, 5, QStringLiteral("Név")).setBold();
    ch.label(129, 0, 15, 5, QStringLiteral("Irsz.")).setBold();
    ch.label(146, 0, 45, 5, QStringLiteral("Város")).setBold();
    ch.label(193, 0, 84, 5, QStringLiteral("Cím")).setBold();
    ch.line(0, 5.8, 277, 5.8);

    ReportBand& d = detail(5);
    d.field(0, 0, 25, 5, QStringLiteral("KOD"));
    d.field(27, 0, 100, 5, QStringLiteral("NEV"));
    d.field(129, 0, 15, 5, QStringLiteral("IRSZAM"));
    d.field(146, 0, 45, 5, QStringLiteral("VAROS"));
    d.field(193, 0, 84, 5, QStringLiteral("CIM"));
}

TRptcust::~TRptcust() = default;

void TRptcust::openData()
{
    // Every column of Partnerek in code order; setFieldLabels() runs after open() and sets the
    // titles and hidden fields the spreadsheet uses, while the printed bands name their fields
    // directly.
    cust->setSql(QStringLiteral("select * from Partnerek Order by KOd"));
    cust->open();
    setFieldLabels();
}

void TRptcust::setFieldLabels()
{
    const QList<QPair<QString, QString>> labels = {
        {QStringLiteral("KOD"), QStringLiteral("Kód")},
        {QStringLiteral("NEV"), QStringLiteral("Név")},
        {QStringLiteral("IRSZAM"), QStringLiteral("IRSZ")},
        {QStringLiteral("VAROS"), QStringLiteral("Város")},
        {QStringLiteral("CIM"), QStringLiteral("Cím")},
        {QStringLiteral("ADOSZAM"), QStringLiteral("Adószám")},
        {QStringLiteral("KAPCSTEL"), QStringLiteral("Kapcs.Tel.sz.")},
        {QStringLiteral("KAPCSNEV"), QStringLiteral("Kapcs.Név")},
        {QStringLiteral("TIPUS"), QStringLiteral("Típus")},
        {QStringLiteral("BANKSZAM"), QStringLiteral("Bankszámlaszám")},
    };
    for (const auto& l : labels)
        cust->setDisplayLabel(l.first, l.second);
    // BANKID and TEVEKENYSEG are hidden; the other columns stay visible.
    cust->setVisible(QStringLiteral("BANKID"), false);
    cust->setVisible(QStringLiteral("TEVEKENYSEG"), false);
}

void TRptcust::setCondominium(const QString& nev, const QString& varos, const QString& utca)
{
    Haz->setText(nev);
    Varos->setText(varos);
    Utca->setText(utca);
}
