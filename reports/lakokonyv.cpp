/*
 * Defines the resident register report and the dialog that starts it. The constructor lays out a
 * page header with the condominium's name and address, a column header and one detail block for
 * each resident–unit relationship. open() fills the header from THAZ and opens the joined query;
 * setPageBreak() makes each row start a new page. The dialog's "Lista" builds, sets up and opens
 * one report inside runListJob, then hands it to printSequence.
 */
#include "reports/lakokonyv.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/session.h"
#include "reports/reportframe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// m_source is built on the pointer Ds holds, so the report reads whatever rows Ds has after
// open().
TQRPLakoKonyv::TQRPLakoKonyv() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Lakónyilvántartás"));
    page().setA4(false);
    ReportFrame::useContextMargins(*this);
    setDataSource(&m_source);
    // The headers print even when the condominium has no residents.
    setPrintIfEmpty(true);

    // The width shared by the column-header ruler, the detail ruler and the list header.
    const double w = 190;
    ReportBand& ph = pageHeader(26.2);
    QRLabelHaz = &ph.label(0, 0, 105, 5, QString());
    QRLabelHaz->setBold();
    QRLabelCim = &ph.label(0, 5, 105, 5, QString());
    ReportFrame::addListHeader(ph, w, 16, QStringLiteral("Lakónyilvántartás")).setUnderline();

    ReportBand& ch = columnHeader(6);
    ch.label(0, 0, 60, 5, QStringLiteral("Név")).setBold();
    ch.label(95.2, 0, 60, 5, QStringLiteral("Adatok")).setBold();
    ch.line(0, 5.5, w, 5.5);

    // One group per row: with the page break on, every block starts a page.
    m_person = &addGroup([](const ReportContext& c) { return QVariant(c.row); });
    m_person->setNewPage(false);

    ReportBand& d = detail(61.9);
    d.field(0, 0.3, 150, 4.5, QStringLiteral("NEV")).setBold();
    d.label(156.6, 0.3, 12, 4.5, QStringLiteral("Aktív"));
    d.check(169, 0.5, 3.5, 3.5, QStringLiteral("AKTIV"));

    // The first row prints the address stored on the relationship (aliased lakirsz, lakvaros and
    // lakcim in sql()); the second prints the mailing address columns of LAKOK.
    const std::tuple<double, const char*, const char*, const char*, const char*> addresses[] = {
        {4.5, "Lakcím", "LAKIRSZ", "LAKVAROS", "LAKCIM"},
        {9.0, "Levelezési cím", "LEVIRSZ", "LEVVAROS", "LEVCIM"}};
    for (const auto& [y, caption, irsz, varos, cim] : addresses) {
        d.label(2.1, y, 27, 4.5, QString::fromUtf8(caption));
        // LEVIRSZ is a CHAR column: print it without its padding.
        const QString postCode = QString::fromLatin1(irsz);
        // The code trims both post codes the same way; postCode is captured by value because the
        // lambda runs long after this loop.
        d.computed(29.9, y, 10, 4.5,
                   [postCode](const ReportContext& c) { return c.text(postCode).trimmed(); });
        d.field(40.0, y, 47.5, 4.5, QString::fromLatin1(varos));
        d.field(88.1, y, 100, 4.5, QString::fromLatin1(cim));
    }
    d.line(0, 13.5, w, 13.5);

    d.label(2.1, 15.6, 40, 4.5, QStringLiteral("Tulajdoni és jogviszony:"));
    // Five relationship flags in two rows, each with its check box set 4.5 to the left of its
    // caption.
    const std::tuple<double, double, const char*, const char*> kinds[] = {
        {45, 15.6, "Tulajdonos", "TULAJ"}, {75, 15.6, "Lakó", "LAKO"},
        {95, 15.6, "Haszonélvező", "HASZON"}, {45, 21.4, "Bérlő", "BERLO"},
        {75, 21.4, "Albérlő", "ALBERLO"}};
    for (const auto& [x, y, caption, field] : kinds) {
        d.check(x, y + 0.5, 3.5, 3.5, QString::fromLatin1(field));
        d.label(x + 4.5, y, 24, 4.5, QString::fromUtf8(caption));
    }
    d.label(141.8, 15.6, 24, 4.5, QStringLiteral("Tulajdonrész:"));
    d.field(166, 15.6, 17, 4.5, QStringLiteral("THANYAD")).alignRight();
    d.label(184, 15.6, 4, 4.5, QStringLiteral("%"));

    const double boxY = 26.5;
    const double boxW = 91.3;
    const double boxH = 31.8;
    d.rect(2.1, boxY, boxW, boxH);
    const std::pair<const char*, const char*> personal[] = {
        {"Léánykori név", "SZULNEV"}, {"Anyja neve", "ANEV"},
        {"Születési hely", "SZULHELY"}, {"Születési idő", "SZULDATUM"},
        {"Szem.ig.sz.", "SZIG"}, {"Telefonszám:", "TELSZAM"}};
    double y = boxY + 1;
    for (const auto& [caption, field] : personal) {
        d.label(4.2, y, 23, 4.5, QString::fromUtf8(caption));
        d.field(27.5, y, 65, 4.5, QString::fromLatin1(field));
        y += 5;
    }
    d.rect(95.2, boxY, boxW, boxH);
    const std::pair<const char*, const char*> company[] = {
        {"Adószám", "ADOSZAM"}, {"Cégjegyzék szám", "CEGJSZ"}, {"Kapcsolattartó", "CEGVEZETO"}};
    // Three company lines; after them y is boxY + 16, where the legal-person box goes.
    y = boxY + 1;
    for (const auto& [caption, field] : company) {
        d.label(97.4, y, 29, 4.5, QString::fromUtf8(caption));
        d.field(127.0, y, 58, 4.5, QString::fromLatin1(field));
        y += 5;
    }
    d.label(97.4, y, 29, 4.5, QStringLiteral("Jogi személy"));
    d.check(127.0, y + 0.5, 3.5, 3.5, QStringLiteral("JOGI"));
}

TQRPLakoKonyv::~TQRPLakoKonyv() = default;

QString TQRPLakoKonyv::sql()
{
    // One row for each relationship, ordered by resident name and then relationship ID, so a
    // person tied to two units appears twice. The aliases match the detail's LAKCIM, LAKIRSZ and
    // LAKVAROS fields.
    return QStringLiteral(
        "select lakok.*,alb_lako_kapcs.aktiv,alb_lako_kapcs.alberlo,alb_lako_kapcs.berlo,"
        "alb_lako_kapcs.cim as lakcim,alb_lako_kapcs.dijfizeto,alb_lako_kapcs.haszon,"
        "alb_lako_kapcs.lako,alb_lako_kapcs.irsz as lakirsz,alb_lako_kapcs.varos as lakvaros,"
        "alb_lako_kapcs.tulaj from LAKOK inner join ALB_LAKO_KAPCS on "
        "ALB_LAKO_KAPCS.LAKO_ID=LAKOK.ID where alb_lako_kapcs.thazid=? order by lakok.nev,"
        "alb_lako_kapcs.id");
}

void TQRPLakoKonyv::open(int thazId)
{
    const RowSet haz = Session::conn().select(
        QStringLiteral("select NEV, IRSZAM, VAROS from THAZ where ID = ?"), {thazId});
    QRLabelHaz->setText(haz.value(0, QStringLiteral("NEV")).toString());
    // The post code is trimmed and joined to the city by one space.
    QRLabelCim->setText(haz.value(0, QStringLiteral("IRSZAM")).toString().trimmed()
                        + QLatin1Char(' ') + haz.value(0, QStringLiteral("VAROS")).toString());
    // The single placeholder is bound to the condominium ID.
    Ds->setSql(sql(), {thazId});
    Ds->open();
}

void TQRPLakoKonyv::setPageBreak(bool on)
{
    // bbtnListaClick calls this before open(); it only changes whether the per-row group starts a
    // new page.
    m_person->setNewPage(on);
}

TfrmLakoNyilvParam::TfrmLakoNyilvParam(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lakónyilvántartás"));
    resize(227, 95);
    CheckBoxLapdobas = new QCheckBox(QStringLiteral("Minden lakó külön lapon"), this);
    bbtnLista = new QPushButton(QStringLiteral("Lista"), this);
    bbtnVissza = new QPushButton(QStringLiteral("Vissza"), this);
    bbtnLista->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnLista);
    buttons->addWidget(bbtnVissza);
    auto* main = new QVBoxLayout(this);
    main->addWidget(CheckBoxLapdobas);
    main->addLayout(buttons);
    connect(bbtnLista, &QPushButton::clicked, this, &TfrmLakoNyilvParam::bbtnListaClick);
    connect(bbtnVissza, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLakoNyilvParam::bbtnListaClick()
{
    // The box is read before the job starts, and the lambda uses this copy.
    const bool pageBreak = CheckBoxLapdobas->isChecked();
    ReportFrame::runListJob(this, [&](ListJobGuard& guard) {
        // The report lives only inside the lambda, and printSequence gets the job's guard.
        TQRPLakoKonyv rpt;
        rpt.setPageBreak(pageBreak);
        rpt.open(AktThazId);
        ReportFrame::printSequence(rpt, this, &guard);
    });
}
