/*
 * Builds the charge-notice report over a Dataset it owns, in a one-person form and an everybody
 * form. It fills that dataset with one of two parameterised queries. The constructor lays out a
 * page header with two address blocks, a note box, and month groups with their subtotals, a total,
 * and a footer with place, date and signature. The everybody form adds a group per person that
 * starts a new page, and it puts the total in that group's footer instead of the summary.
 * Page-header fields read the row the page starts at through headerValue. Callers set szv's text
 * and call openPerson or openAll before printing.
 */
#include "register/repalbelkoz.h"

#include "core/dataset.h"
#include "core/workdate.h"

namespace
{

// The page header shows the row the page starts with; the first page, whose header prints
// before any row, shows the first row.
QVariant headerValue(const ReportContext& c, const QString& field)
{
    // With no source or no rows the header gets an empty value instead of reading a row that does
    // not exist; setPrintIfEmpty lets such a report still print.
    if (!c.source || c.source->rowCount() == 0)
        return {};
    // Before the first row is reached c.row is negative, so row 0 stands in for it.
    return c.source->value(c.row >= 0 ? c.row : 0, field);
}

QString headerText(const ReportContext& c, const QString& field)
{
    return headerValue(c, field).toString().trimmed();
}

QString monthHeading(const ReportContext& c)
{
    const QString tho = c.value(QStringLiteral("THO")).toString();
    // THO is "yyyymm"; the first four characters, a hyphen and the next two give "yyyy-mm".
    return tho.left(4) + QLatin1Char('-') + tho.mid(4, 2);
}

const QString kMoneyFt = QStringLiteral(",0 Ft.");

} // namespace

// The default constructor gives the one-person form.
TRepALBELKOZNew::TRepALBELKOZNew() : TRepALBELKOZNew(false) {}

TRepALBELKOZNew::TRepALBELKOZNew(bool everybody)
    : elf(std::make_unique<Dataset>()), m_source(elf.get())
{
    setTitle(QStringLiteral("ELŐIRÁNYZAT KÖZLÉS"));
    page().setA4(false);
    page().left = page().right = page().top = page().bottom = 10;
    setDataSource(&m_source);
    setPrintIfEmpty(true);

    ReportBand& ph = pageHeader(68.8);
    ph.label(0, 0, 190, 6, QStringLiteral("ELŐIRÁNYZAT KÖZLÉS"))
        .setFontSize(12)
        .setBold()
        .alignCenter();
    // The frame of the two address blocks.
    ph.rect(0, 7.1, 190, 61.9, 0.4);
    ph.rect(8.5, 10.4, 86, 30, 0.2);
    ph.rect(103.7, 10.4, 86, 30, 0.2);
    // Each address block is three lines at the same x: a bold wrapping name, the city line, and a
    // third line produced by line3.
    auto block = [&ph](double x, const QString& nameField, const QString& cityField,
                       std::function<QString(const ReportContext&)> line3) {
        ph.computed(x, 12.4, 82, 13.2,
                    [nameField](const ReportContext& c) { return headerText(c, nameField); })
            .setFontSize(10)
            .setBold()
            .setWordWrap();
        ph.computed(x, 28.3, 82, 5.3, [cityField](const ReportContext& c) {
              return headerText(c, cityField);
          }).setFontSize(10);
        ph.computed(x, 33.6, 82, 5.3, [line3](const ReportContext& c) {
              return line3(c);
          }).setFontSize(10);
    };
    // The condominium's street and house number are trimmed after joining, so a missing house
    // number leaves no trailing space.
    block(10.6, QStringLiteral("TNEV"), QStringLiteral("TVAROS_SOR"), [](const ReportContext& c) {
        return (headerText(c, QStringLiteral("UTCA")) + QLatin1Char(' ') +
                headerText(c, QStringLiteral("HAZ")))
            .trimmed();
    });
    // The one-person form takes the name and city of the charge view, the address of the
    // person's relationship; the form of everybody takes all three from the relationship.
    const QString cimField = everybody ? QStringLiteral("CIM") : QStringLiteral("LKCIM");
    block(105.8, QStringLiteral("NEV"), QStringLiteral("VAROS"),
          [cimField](const ReportContext& c) { return headerText(c, cimField); });

    ReportBand& ch = columnHeader(21.2);
    ch.label(0, 0.5, 40, 4, QStringLiteral("Megjegyzés:")).setFontSize(8).setBold();
    // The note starts empty; the caller fills it through szv.
    szv = &ch.label(0, 4.8, 187.9, 15.6, QString());
    szv->setFontSize(8).setWordWrap().setFrame(15, 0.2);

    ReportBand& d = detail(5);
    ReportBand* personFooter = nullptr;
    if (everybody) {
        // The person key joins NEV and CIM with the 0x1f control character. Two people with the
        // same name but different addresses get separate pages, and the separator keeps "AB"+"C"
        // apart from "A"+"BC".
        ReportGroup& person = addGroup([](const ReportContext& c) {
            return QVariant(c.value(QStringLiteral("NEV")).toString() + QChar(0x1f) +
                            c.value(QStringLiteral("CIM")).toString());
        });
        person.setNewPage(true);
        personFooter = &person.footer(7);
    }
    // Month groups break on THO; both queries sort by THO within each person, so a month's rows
    // are consecutive.
    ReportGroup& month = addGroup(QStringLiteral("THO"));
    month.header(5.5)
        .computed(10, 0.5, 80, 4.5,
                  [](const ReportContext& c) { return monthHeading(c) + QStringLiteral(". hó"); })
        .setBold();
    ReportBand& mf = month.footer(6.5);
    mf.computed(10, 0.5, 100, 4.5, [](const ReportContext& c) {
          return monthHeading(c) + QStringLiteral(". hó összesen:");
      }).setBold();
    mf.sum(111.6, 0.5, 40, 4.5, QStringLiteral("OSSZEG"), kMoneyFt).alignRight().setBold();

    d.field(38.6, 0.3, 72, 4.5, QStringLiteral("JNEV"));
    d.field(111.6, 0.3, 40, 4.5, QStringLiteral("OSSZEG"), kMoneyFt).alignRight();
    d.field(152.7, 0.3, 36.2, 4.5, QStringLiteral("FIZHAT"), QStringLiteral("yyyy.mm.dd"))
        .alignCenter();

    // personFooter is set only when everybody is true, which is exactly when it is dereferenced
    // here. The total is per person in that form and a single grand total otherwise.
    ReportBand& totalBand = everybody ? *personFooter : summary(7);
    totalBand.label(10, 1, 40, 5, QStringLiteral("Összesen:")).setBold();
    totalBand.sum(111.6, 1, 40, 5, QStringLiteral("OSSZEG"), kMoneyFt).alignRight().setBold();

    ReportBand& pf = pageFooter(57.2);
    // The footer line is the condominium's city (TV) and the program's working date, not the
    // system clock.
    pf.computed(0, 10, 100, 5, [](const ReportContext& c) {
        return headerText(c, QStringLiteral("TV")) + QStringLiteral(", ") +
               WorkDate::today().toString(QStringLiteral("yyyy.MM.dd"));
    });
    pf.line(110.6, 20, 179.4, 20);
    pf.label(110.6, 21, 68.8, 5, QStringLiteral("Képviselő")).alignCenter();

    // TVAROS_SOR is computed per row as trimmed IRSZAM, a space, then TV; the condominium block's
    // city line reads it.
    elf->addCalcField(QStringLiteral("TVAROS_SOR"), [](const Dataset& ds, int row) {
        return QVariant(ds.value(row, QStringLiteral("IRSZAM")).toString().trimmed() +
                        QLatin1Char(' ') + ds.value(row, QStringLiteral("TV")).toString());
    });
}

TRepALBELKOZNew::~TRepALBELKOZNew() = default;

QString TRepALBELKOZNew::personSql()
{
    // The placeholders take thazId, from, to, albId and lakoId in that order; BETWEEN on "yyyymm"
    // text includes both end months.
    return QStringLiteral(
        "Select j.nev jnev,a.*, l.nev, l.varos, L.cim lkcim, t.irszam, t.varos tv,t.utca,"
        "t.haz, t.nev tnev from AlbElom a inner join LK_CIM l on a.albid = l.albid and "
        "a.lakoid = l.lakoid inner join thaz t on a.thazid = T.id inner join Jogcim j on "
        "a.Jogcimid = j.id WHERE a.Thazid = ? and (a.THO BETWEEN ? and ?) and a.ALBID = ? "
        "and l.LAkoid = ? Order by l.nev,a.tho,j.nev ");
}

void TRepALBELKOZNew::openPerson(int thazId, const QString& fromTho, const QString& toTho,
                                 int albId, int lakoId)
{
    // The parameter list follows the placeholder order of personSql.
    elf->setSql(personSql(), {thazId, fromTho, toTho, albId, lakoId});
    elf->open();
}

TRepALBELKOZNewT::TRepALBELKOZNewT() : TRepALBELKOZNew(true) {}

QString TRepALBELKOZNewT::everybodySql()
{
    // The relationship address is selected as CIM, which both the person group key and the
    // addressee block read. Rows sort by name, address, month, then title name.
    return QStringLiteral(
        "SELECT a.fizhat,a.albid,a.lakoid,J.nev jnev,a.eloirdat,a.tho,a.osszeg, l.nev, "
        "l.varos, L.cim, t.irszam, t.varos tv,t.utca,t.haz, t.nev tnev FROM AlbElom a inner "
        "join LK_CIM l on a.albid = l.albid and a.lakoid = l.lakoid inner join thaz t on "
        "a.thazid = T.id inner join Jogcim j on a.Jogcimid = j.id WHERE a.Thazid = ? and "
        "(a.THO BETWEEN ? and ?) ORDER BY L.nev,L.cim,a.tho,j.nev");
}

void TRepALBELKOZNewT::openAll(int thazId, const QString& fromTho, const QString& toTho)
{
    elf->setSql(everybodySql(), {thazId, fromTho, toTho});
    elf->open();
}
