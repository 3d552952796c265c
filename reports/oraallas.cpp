/*
 * Builds and runs the meter consumption summary. The dialog collects the period, the meter type
 * and an optional cost centre, MeterSummary builds the grouped query and its bound values, and
 * TrepOraallasok lays out the bands that print the rows. On "Nyomtatás" the dialog opens the
 * report's dataset first. It then either exports the rows to Excel or fills the header labels and
 * passes the report to the print sequence. The consumption column's title is read from the meter
 * type's unit just before printing, so OraTipusId must be set before printSequence runs.
 */
#include "reports/oraallas.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "reports/ktghcombo.h"
#include "reports/reportframe.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Layout sizes in the units the band methods take; kWidth is the full width that the headers,
// rules and summary span, and kLine is the height of one text line.
constexpr double kWidth = 190;
constexpr double kLine = 4.5;
// No grouping and no digit before the decimal comma: 0,5 prints ",5000".
const QString kQuantity = QStringLiteral("#.0000");
// Money keeps the same lack of grouping as kQuantity, with two decimals.
const QString kMoney = QStringLiteral("#.00");

// The period in the page header and in the Excel title is written as zero-padded year.month.day.
QString ymd(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

// The cost-centre filter adds one more placeholder, so params must append ktghId exactly when
// oneCostCentre is true; the dialog passes k > 0 to both. DIJ multiplies each reading's difference
// by that reading's own unit price before summing, so a price change inside the period counts:
// readings of 10 at price 2 and 5 at price 3 give FOGYASZAT 15 and DIJ 35.
QString MeterSummary::sql(bool oneCostCentre)
{
    return QStringLiteral(
               "select sum(allas-utallas) as fogyaszat,sum(egysegar*(allas-utallas)) as dij,"
               "alb_orak_allas.alb_id,alb_orak_allas.lakoid,nev,IRSZ,VAROS,cim,alb_orak.gysz"
               " from alb_orak_allas inner join alb_lako_kapcs on "
               "alb_orak_allas.lakoid=alb_lako_kapcs.lako_id and "
               "alb_orak_allas.alb_id=alb_lako_kapcs.alb_id"
               " inner join alb_orak on alb_orak_allas.alborak_id=alb_orak.id"
               " where leolv_date>=? and leolv_date<=? and alb_orak.oratip_id=?"
               " and alb_orak_allas.thazid=?") +
           (oneCostCentre ? QStringLiteral(" and alb_orak.ktgh_id=?") : QString()) +
           QStringLiteral(" group by alb_orak_allas.alb_id,alb_orak_allas.lakoid,nev,IRSZ,VAROS,"
                          "cim,alb_orak.gysz order by nev,alb_orak.gysz");
}

// The values follow the placeholder order. A zero or negative ktghId means every cost centre and
// leaves four values, matching sql(false).
QVariantList MeterSummary::params(const QDate& from, const QDate& to, int oraTipId, int thazId,
                                  int ktghId)
{
    QVariantList p{from, to, oraTipId, thazId};
    if (ktghId > 0)
        p << ktghId;
    return p;
}

// qryTemp is declared before m_source, so the dataset exists when the source takes its pointer.
TrepOraallasok::TrepOraallasok() : qryTemp(std::make_unique<Dataset>()), m_source(qryTemp.get())
{
    setTitle(QStringLiteral("Mérőóraállás összesítő"));
    page().setA4(false);
    setDataSource(&m_source);
    // A period without readings still produces a report rather than nothing.
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);
    // The unit is read when printing starts because the dialog sets OraTipusId only after
    // construction; trimmed removes spaces around the stored unit.
    onBeforePrint([this](Report&) {
        const RowSet t = Session::conn().select(
            QStringLiteral("select UNIT from ORATIP where ID = ?"), {OraTipusId});
        m_consumptionTitle->setText(QStringLiteral("Fogyasztás (") +
                                    t.value(0, QStringLiteral("UNIT")).toString().trimmed() +
                                    QLatin1Char(')'));
    });

    ReportBand& ph = pageHeader(28);
    ph.label(0, 0, kWidth, 7, title()).setFont(PageFont::of(14, true, true)).alignCenter();
    QRThaz_Nev = &ph.label(0, 8, 120, 5, QString());
    QRThaz_Cim1 = &ph.label(0, 13, 120, 5, QString());
    ph.system(kWidth - 60, 8, 60, 5, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(kWidth - 60, 13, 60, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    QRLabel7 = &ph.label(0, 18.5, kWidth, 5, QString());
    QRLabel8 = &ph.label(0, 23, kWidth, 5, QString());

    ReportBand& ch = columnHeader(kLine + 1.5);
    ch.setFont(PageFont::of(10, true));
    ch.label(0, 0, 85, kLine, QStringLiteral("Lakó neve címe"));
    ch.label(85, 0, 35, kLine, QStringLiteral("Gyári szám"));
    m_consumptionTitle = &ch.label(120, 0, 38, kLine, QStringLiteral("Fogyasztás ()")).alignRight();
    ch.label(158, 0, 32, kLine, QStringLiteral("Érték (Ft)")).alignRight();
    ch.line(0, kLine + 0.8, kWidth, kLine + 0.8);

    // Each row takes two lines: name, serial number, consumption and charge on the first, then
    // post code, town and address, followed by a thin rule.
    ReportBand& d = detail(2 * kLine + 1);
    d.field(0, 0, 85, kLine, QStringLiteral("NEV"));
    d.field(85, 0, 35, kLine, QStringLiteral("GYSZ"));
    d.field(120, 0, 38, kLine, QStringLiteral("FOGYASZAT"), kQuantity).alignRight();
    d.field(158, 0, 32, kLine, QStringLiteral("DIJ"), kMoney).alignRight();
    d.field(0, kLine, 12, kLine, QStringLiteral("IRSZ"));
    d.field(12, kLine, 40, kLine, QStringLiteral("VAROS"));
    d.field(52, kLine, 106, kLine, QStringLiteral("CIM"));
    d.line(0, 2 * kLine + 0.5, kWidth, 2 * kLine + 0.5, 0.1);

    // The totals use the same columns and formats as the detail band, so they line up under them.
    ReportBand& s = summary(kLine + 2);
    s.setFont(PageFont::of(10, true));
    s.label(0, 1, 60, kLine, QStringLiteral("Összesen:"));
    s.sum(120, 1, 38, kLine, QStringLiteral("FOGYASZAT"), kQuantity).alignRight();
    s.sum(158, 1, 32, kLine, QStringLiteral("DIJ"), kMoney).alignRight();
}

TrepOraallasok::~TrepOraallasok() = default;

TfrmOraallaslitaprm::TfrmOraallaslitaprm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mérőóra összesítő"));
    setModal(true);
    tol = new DateEdit(this);
    ig = new DateEdit(this);
    OraTip = new QComboBox(this);
    OraTip->setMinimumWidth(220);
    // The cost-centre list is built for the current condominium, the same AktThazId the query
    // filters on.
    Koltseghely = new KtghCombo(this, AktThazId);
    BitBtn1 = new QPushButton(QStringLiteral("Nyomtatás"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto* period = new QHBoxLayout;
    period->addWidget(tol);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(ig);
    period->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Időszak:"), period);
    form->addRow(QStringLiteral("Mérőóra:"), OraTip);
    form->addRow(QStringLiteral("Költséghely:"), Koltseghely);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmOraallaslitaprm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmOraallaslitaprm::BitBtn2Click);
    FormCreate();
}

void TfrmOraallaslitaprm::FormCreate()
{
    // The default period runs from the first day of the working date's month to the working date
    // itself.
    const QDate today = WorkDate::today();
    tol->setDate(QDate(today.year(), today.month(), 1));
    ig->setDate(today);
    // Each item keeps the type's ID as its data, which oraTipId reads back; of the selected
    // columns only NEV and ID are used.
    tryDb(this, [&] {
        const RowSet rs = Session::conn().select(
            QStringLiteral("Select ID, NEV, Dijtip, Gyarto From Oratip ORDER By Nev"));
        for (int r = 0; r < rs.size(); ++r)
            OraTip->addItem(rs.value(r, QStringLiteral("NEV")).toString(),
                            rs.value(r, QStringLiteral("ID")));
    });
    // No type is preselected, so the user has to choose one; BitBtn1Click refuses 0.
    OraTip->setCurrentIndex(-1);
}

int TfrmOraallaslitaprm::oraTipId() const
{
    return OraTip->currentIndex() >= 0 ? OraTip->currentData().toInt() : 0;
}

void TfrmOraallaslitaprm::BitBtn1Click()
{
    // Both buttons stay disabled while the query and the output run, so a second click cannot
    // start another run; every path re-enables them at the end.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    const int tip = oraTipId();
    if (tip <= 0) {
        Dialogs::warning(this, QStringLiteral("Válassza ki a mérőóra típusát!"));
        OraTip->setFocus(Qt::OtherFocusReason);
    } else {
        const QDate from = tol->date();
        const QDate to = ig->date();
        const int k = Koltseghely->ktghId();
        TrepOraallasok rpt;
        bool opened = false;
        // The query and the output run in separate tryDb blocks: when opening fails, opened stays
        // false and neither branch of the second block runs.
        tryDb(this, [&] {
            rpt.qryTemp->setSql(MeterSummary::sql(k > 0),
                                MeterSummary::params(from, to, tip, AktThazId, k));
            rpt.qryTemp->open();
            opened = true;
        });
        tryDb(this, [&] {
            // askExcel decides between exporting the rows and printing; the export gets the meter
            // type and the period in its heading and no progress window.
            if (opened && ReportFrame::askExcel(this)) {
                ListExport::ExcelOptions o;
                o.progressWindow = false;
                ReportFrame::excelExport(
                    this, *rpt.qryTemp, QStringLiteral("Mérőóra állások"), true,
                    QStringLiteral("Óratípus: ") + OraTip->currentText() +
                        QStringLiteral(" Időszak: ") + ymd(from) + QLatin1Char('-') + ymd(to),
                    o);
            } else if (opened) {
                const QStringList c = ReportFrame::condominiumAddress();
                rpt.QRThaz_Nev->setText(c.value(0));
                rpt.QRThaz_Cim1->setText(c.value(1));
                // This has to be set before printSequence, because the before-print handler uses
                // it to look up the unit.
                rpt.OraTipusId = tip;
                QString period =
                    QStringLiteral("Időszak: ") + ymd(from) + QStringLiteral(" - ") + ymd(to);
                // The cost centre's name appears in the period line only when one was chosen.
                if (k > 0)
                    period += QStringLiteral("   Költséghely: ") + Koltseghely->ktghName();
                rpt.QRLabel7->setText(period);
                rpt.QRLabel8->setText(QStringLiteral("Mérőóra: ") + OraTip->currentText());
                ReportFrame::printSequence(rpt, this);
            }
        });
    }
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
}

void TfrmOraallaslitaprm::BitBtn2Click()
{
    reject();
}

void registerMeterSummaryCommand()
{
    CommandTable::registerWindow<TfrmOraallaslitaprm>(QStringLiteral("Mrrallsok1"));
}
