/*
 * Builds and fills the utility-fee statement, printed two columns to a page with every unit
 * starting a column of its own. Within a unit, readings are grouped by meter type with consumption
 * and value subtotals. The unit footer chains child bands for the unit total, an optional fee, the
 * amount payable, a note and a bottom-aligned signature. printConsumptionStatement asks for the
 * period, note and fee in a dialog, opens the report's query, fills the header labels and fee,
 * then prints it. The report shares the fee and the unit total between bands through m_fee and a
 * captured shared value.
 */
#include "register/rptvizelszamolas.h"

#include "core/aktctx.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "register/frmidomero.h"
#include "reports/reportframe.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace
{

const QString kMoney = NumberFormat::forintMask(NumberFormat::Kind::Amount);
const QString kQuantity = NumberFormat::mask(NumberFormat::Kind::Quantity);
// One column of the landscape page: (277 - 5) / 2.
constexpr double kWidth = 136;

double value(const ReportContext& c)
{
    // Value is unit price times consumption, e.g. EGYSEGAR 300, ALLAS 125, UTALLAS 120 gives 300 ×
    // 5 = 1500. The same function feeds the row column and both footer sums, so they agree.
    return c.number(QStringLiteral("EGYSEGAR")) *
           (c.number(QStringLiteral("ALLAS")) - c.number(QStringLiteral("UTALLAS")));
}

double consumption(const ReportContext& c)
{
    return c.number(QStringLiteral("ALLAS")) - c.number(QStringLiteral("UTALLAS"));
}

// A quantity with the meter type's unit after it.
ReportValueFn withUnit(std::function<double(const ReportContext&)> fn)
{
    // The number is formatted with the quantity mask, and the trimmed UNIT of the row follows
    // after a space.
    return [fn](const ReportContext& c) {
        return QVariant(NumberFormat::formatFloat(kQuantity, fn(c)) + QLatin1Char(' ') +
                        c.text(QStringLiteral("UNIT")).trimmed());
    };
}

} // namespace

TRptVizelszamolas::TRptVizelszamolas() : tbl1(std::make_unique<Dataset>()), m_source(tbl1.get())
{
    setTitle(QStringLiteral("Elszámolás Közüzemi díjról"));
    page().setA4(true);
    page().left = page().right = page().top = page().bottom = 10;
    // Two columns with a gap of 5, matching kWidth.
    setColumns(2, 5);
    setDataSource(&m_source);
    setPrintIfEmpty(true);
    PageFont arial;
    arial.family = QStringLiteral("Arial");
    arial.size = 8;
    setFont(arial);

    // The unit's statement.
    ReportGroup& unit = addGroup(QStringLiteral("ALB_ID"));
    // Every unit at the top of a column of its own.
    unit.setNewColumn(true);
    ReportBand& uh_ = unit.header(43);
    nev = &uh_.label(0, 0, 90, 4.5, QString());
    nev->setBold();
    iv = &uh_.label(0, 4.5, 90, 4.5, QString());
    uh = &uh_.label(0, 9, 90, 4.5, QString());
    uh_.label(0, 15, kWidth, 6, QStringLiteral("Elszámolás Közüzemi díjról"))
        .setFontSize(12)
        .setBold()
        .alignCenter();
    ids = &uh_.label(0, 21, kWidth, 4.5, QString());
    ids->alignCenter();
    uh_.computed(0, 27, kWidth, 4.5, [](const ReportContext& c) {
        return QVariant(QStringLiteral("Név: ") + c.text(QStringLiteral("NEV")).trimmed());
    });
    uh_.computed(0, 31.5, kWidth, 4.5, [](const ReportContext& c) {
        return QVariant(QStringLiteral("Lakás:") + c.text(QStringLiteral("CIM")).trimmed());
    });
    // The columns sit edge to edge: each x is the previous x plus its width, and the last ends at
    // 119 + 17 = 136 = kWidth.
    const struct {
        double x, w;
        const char* title;
    } cols[] = {{0, 20, "Mérőóra száma"},    {20, 17, "Leolvasás dátuma"},
                {37, 17, "Előző leolvasás"}, {54, 17, "Jelenlegi leolvasás"},
                {71, 15, "Fogyasztás"},      {86, 16, "Egységár"},
                {102, 17, "Érték"},          {119, 17, "Fizetési határidő"}};
    for (const auto& col : cols)
        uh_.label(col.x, 37, col.w, 5, QString::fromUtf8(col.title))
            .setFontSize(6.5)
            .setBold()
            .setWordWrap();
    uh_.line(0, 42.5, kWidth, 42.5);

    // The meter types of the unit.
    ReportGroup& type = addGroup(QStringLiteral("ORANEV"));
    type.header(5).field(0, 0.5, 80, 4.5, QStringLiteral("ORANEV")).setBold();
    ReportBand& d = detail(4.5);
    d.field(0, 0, 20, 4.5, QStringLiteral("GYSZ"));
    d.field(20, 0, 17, 4.5, QStringLiteral("LEOLV_DATE"), QStringLiteral("yyyy.mm.dd"));
    d.computed(37, 0, 17, 4.5,
               withUnit([](const ReportContext& c) { return c.number(QStringLiteral("UTALLAS")); }))
        .alignRight();
    d.computed(54, 0, 17, 4.5,
               withUnit([](const ReportContext& c) { return c.number(QStringLiteral("ALLAS")); }))
        .alignRight();
    d.computed(71, 0, 15, 4.5, withUnit(consumption)).alignRight();
    d.field(86, 0, 16, 4.5, QStringLiteral("EGYSEGAR"), kMoney).alignRight();
    d.computed(
         102, 0, 17, 4.5, [](const ReportContext& c) { return QVariant(value(c)); }, kMoney)
        .alignRight();
    d.field(119, 0, 17, 4.5, QStringLiteral("ROGZIT_DATE"), QStringLiteral("yyyy.mm.dd"))
        .alignCenter();
    ReportBand& tf = type.footer(5.5);
    tf.computed(0, 0.5, 58, 4.5, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("ORANEV")).trimmed() +
                          QStringLiteral(" összesen:"));
      }).setBold();
    // Consumption is summed only per meter type; the unit footer sums value alone, since units
    // differ between types.
    tf.sum(58, 0.5, 22, 4.5, consumption, kQuantity).alignRight().setBold();
    tf.computed(80.5, 0.5, 10, 4.5, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("UNIT")).trimmed());
      }).setBold();
    tf.sum(95, 0.5, 24, 4.5, value, kMoney).alignRight().setBold();

    // The unit's total, the extra fee, the amount payable and the note.
    ReportBand& uf = unit.footer(6);
    uf.label(0, 1, 60, 4.5, QStringLiteral("Összesen:")).setBold();
    ReportItem& total = uf.sum(95, 1, 24, 4.5, value, kMoney);
    total.alignRight().setBold();
    // The unit total lives in a shared value because the band lambdas run long after the
    // constructor returns. After the footer prints, it stores the footer sum for the payable band
    // to read.
    auto unitTotal = std::make_shared<double>(0);
    uf.onAfterPrint([unitTotal, &total](ReportContext&) { *unitTotal = total.sumValue(); });
    ReportBand& fee = uf.addChild(5);
    szoveg = &fee.label(0, 0.5, 80, 4.5, QString());
    // The fee is shown rounded to whole forints; m_fee itself keeps its fraction.
    dij = &fee.computed(
        95, 0.5, 24, 4.5, [this](const ReportContext&) { return QVariant(std::round(m_fee)); },
        QStringLiteral(",0 Ft"));
    dij->alignRight();
    // The fee line is left out when no fee was set (m_fee is 0).
    fee.onBeforePrint([this](ReportContext&) { return m_fee != 0; });
    ReportBand& pay = uf.addChild(7);
    pay.line(0, 0.5, kWidth, 0.5);
    pay.label(0, 1.5, 60, 5, QStringLiteral("Fizetendő:")).setFontSize(10).setBold();
    // Payable is the stored unit total plus the fee, e.g. 1500 + 200 = 1700.
    pay.computed(
           80, 1.5, 39, 5,
           [this, unitTotal](const ReportContext&) { return QVariant(*unitTotal + m_fee); }, kMoney)
        .setFontSize(10)
        .alignRight()
        .setBold();
    ReportBand& note = uf.addChild(5);
    mgj = &note.label(0, 0.5, kWidth, 4.5, QString());
    mgj->setWordWrap().setStretch();
    // The signature stays at the foot of the unit's column.
    ReportBand& sign = uf.addChild(22);
    sign.setAlignToBottom(true);
    sign.computed(0, 2, 90, 4.5, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("VAROS")).trimmed() + QStringLiteral(", ") +
                        WorkDate::today().toString(QStringLiteral("yyyy.MM.dd")));
    });
    sign.line(76, 14, 130, 14);
    sign.label(76, 15, 54, 4.5, QStringLiteral("Közös képviselő")).alignCenter();
}

TRptVizelszamolas::~TRptVizelszamolas() = default;

void TRptVizelszamolas::open(int thazId, const QDate& from, const QDate& to, bool oneUnit,
                             int albId)
{
    // BETWEEN includes both the from and the to date.
    QString sql = QStringLiteral("Select * from vizelszamolas Where leolv_date Between ? and ? "
                                 "and Thazid = ?");
    QVariantList params{from, to, thazId};
    // For one unit an extra placeholder is appended, and albId is pushed after thazId to match it.
    if (oneUnit) {
        sql += QStringLiteral(" and ALB_ID = ?");
        params << albId;
    }
    tbl1->setSql(sql, params);
    tbl1->open();
    // By address and name; a unit's meter types and readings together.
    tbl1->setSort(QStringLiteral("CIM,NEV,ALB_ID,ORANEV,LEOLV_DATE,ID"));
    ids->setText(QStringLiteral("Időszak: ") + from.toString(QStringLiteral("yyyy.MM.dd")) +
                 QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd")));
}

// The amount drives both the fee band and the payable band, so it must be set before printing; the
// name becomes the fee line's label.
void TRptVizelszamolas::setFee(const QString& name, double amount)
{
    m_fee = amount;
    szoveg->setText(name);
}

void printConsumptionStatement(QWidget* owner, Dataset* readings, Dataset* meters, bool allUnits)
{
    TFrmIdomero d(owner);
    // The dialog starts at the month of the current reading only when the readings list is open
    // and has rows.
    if (readings && readings->isOpen() && !readings->isEmpty())
        d.setMonthOf(readings->value(QStringLiteral("LEOLV_DATE")).toDate());
    d.szoveg->setText(QStringLiteral("Számlázási díj"));
    d.dij->SetValue(0);
    d.exec();
    // Any result other than 1 cancels without printing.
    if (d.ResultCode != 1)
        return;
    TRptVizelszamolas r;
    const QDate from = d.Datefrom->date();
    const QDate to = d.Dateto->date();
    // The unit comes from the current meter row, or 0 without meters; it is used only when not all
    // units are printed. A database error reported by tryDb stops before printing.
    if (!tryDb(owner, [&] {
            r.open(AktThazId, from, to, !allUnits,
                   meters ? meters->value(QStringLiteral("ALB_ID")).toInt() : 0);
        }))
        return;
    // QStringList::value gives an empty string for missing lines, so a short address leaves the
    // lower labels blank.
    const QStringList c = ReportFrame::condominiumAddress();
    r.nev->setText(c.value(0));
    r.iv->setText(c.value(1));
    r.uh->setText(c.value(2));
    r.mgj->setText(d.mgj->toPlainText());
    r.setFee(d.szoveg->text(), d.dij->Value());
    ReportFrame::printSequence(r, owner);
}
