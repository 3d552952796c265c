// Money the database computes is rounded to the fillér as the program rounds money: the
// server's rounding gives what RoundTo gives, and no procedure or trigger of the database
// stores a product or a share of an amount that it leaves unrounded.
#include "core/dialogs.h"
#include "core/session.h"
#include "core/utils.h"
#include "schema/upgrade/steprunner.h"
#include "schema/upgrade/steptable.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

QString text(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                               : v.toString();
}

// The source with its comments and string literals blanked out (line breaks kept).
QString code(const QString& src)
{
    QString out = src;
    const qsizetype n = src.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    for (qsizetype i = 0; i < n;) {
        if (src.mid(i, 2) == QLatin1String("--")) {
            qsizetype j = src.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            blank(i, j);
            i = j;
        } else if (src.mid(i, 2) == QLatin1String("/*")) {
            qsizetype j = src.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            blank(i, j);
            i = j;
        } else if (src[i] == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && !(src[j] == QLatin1Char('\'') &&
                              (j + 1 >= n || src[j + 1] != QLatin1Char('\''))))
                j += src[j] == QLatin1Char('\'') ? 2 : 1;
            blank(i, std::min(j + 1, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Whether the operator at `at` stands inside a call of KEREKIT (within its statement).
bool rounded(const QString& c, qsizetype at)
{
    int depth = 0;
    for (qsizetype j = at - 1; j >= 0; --j) {
        const QChar ch = c[j];
        if (ch == QLatin1Char(')')) {
            ++depth;
        } else if (ch == QLatin1Char('(')) {
            if (depth > 0) {
                --depth;
                continue;
            }
            qsizetype e = j - 1;
            while (e >= 0 && c[e].isSpace())
                --e;
            qsizetype b = e;
            while (b >= 0 && (c[b].isLetterOrNumber() || c[b] == QLatin1Char('_')))
                --b;
            if (c.mid(b + 1, e - b).compare(QLatin1String("KEREKIT"), Qt::CaseInsensitive) == 0)
                return true;
        } else if (ch == QLatin1Char(';') && depth == 0) {
            return false;
        }
    }
    return false;
}

// The lines of each multiplication and division in the object's code that no KEREKIT holds.
QStringList unrounded(const QString& src)
{
    const QString c = code(src);
    const QStringList lines = src.split(QLatin1Char('\n'));
    QStringList out;
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] != QLatin1Char('*') && c[i] != QLatin1Char('/'))
            continue;
        qsizetype p = i - 1;
        while (p >= 0 && c[p].isSpace())
            --p;
        // "count(*)", "select *", "t.*" multiply nothing.
        if (c[i] == QLatin1Char('*') &&
            (p < 0 || c[p] == QLatin1Char('(') || c[p] == QLatin1Char('.') ||
             c.mid(std::max<qsizetype>(0, p - 5), 6).compare(QLatin1String("SELECT"),
                                                             Qt::CaseInsensitive) == 0))
            continue;
        if (!rounded(c, i))
            out << lines.value(c.left(i).count(QLatin1Char('\n'))).trimmed();
    }
    return out;
}

// Arithmetic of the stored objects that is not money stored, or that is rounded otherwise.
const QHash<QString, QStringList>& notMoney()
{
    static const QHash<QString, QStringList> m = {
        // a document number made of the date
        {"ALBOPENUPD", {"EV * 10000"}},
        // months compared
        {"ALB_ELOIR_HAVI_TETELEK", {"EXTRACT(YEAR FROM E.TOL) * 100", "EXTRACT(YEAR FROM E.IG) * 100"}},
        // the sign of a rounded share
        {"BNKFKV_UPD", {":OSSZEG * :ELOJEL"}},
        {"PZTFKV_UPD", {":OSSZEG * :ELOJEL"}},
        // the weights the shares are taken by
        {"FIZETES_ELLENSOR", {"SUM(T.BRUTTOFT * (R.SZAZ / 100))"}},
        // the plan, rounded right below to the digits asked (to tens and more: halves to even)
        {"KTGNT_UPDATE",
         {"V = TERVSZORZO * 0.01 * COALESCE(RTENY, 0);", "F = FLOOR(V / P);", "(F + 0.5) * P",
          "R = R / 2;", "R = R * 2;", "64e0 / 49e0", "V = F * P;"}},
        // invoice items: whole forints, halves to the even neighbour, as the program rounds VAT
        {"KISZLAT_BI",
         {"X = COALESCE(NEW.DB, 0) * COALESCE(NEW.AR, 0);",
          "X = NEW.NETTOFT * COALESCE(NEW.AFAKULCS, 0) * 0.01;", "R - 2 * FLOOR(R / 2)"}},
        {"KISZLAT_BU",
         {"X = COALESCE(NEW.DB, 0) * COALESCE(NEW.AR, 0);",
          "X = NEW.NETTOFT * COALESCE(NEW.AFAKULCS, 0) * 0.01;", "R - 2 * FLOOR(R / 2)"}},
    };
    return m;
}

} // namespace

class TstFiller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        m_db = std::make_unique<TestDb>();
    }
    void cleanupTestCase() { m_db.reset(); }

    // Halves of the exact value away from zero: a typed 0.015 is stored a little below the
    // half and shows as 0,01; the server's own ROUND gives 0,02 for it.
    void roundsAsTheProgram_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        const double values[] = {5199.999999999993, 0.015,  0.045,   1.005,   2.675,
                                 -2.675,            0.125,  -0.125,  0.375,   1234567.895,
                                 -0.004,            0.005,  -0.005,  0.49999999999999994,
                                 99999999999.995,   1e-300, 4838.709677419355, 0.0,
                                 2.5,               -3.5};
        for (const double v : values)
            for (const int d : {0, 2, 3})
                QTest::addRow("%.17g to %d", v, d) << v << d;
    }
    void roundsAsTheProgram()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        const double server =
            s().scalar(QStringLiteral("select KEREKIT(?, ?) from RDB$DATABASE"), {value, decimals})
                .toDouble();
        const double program = RoundTo(decimals, value);
        QVERIFY2(std::memcmp(&server, &program, sizeof server) == 0,
                 qPrintable(QStringLiteral("%1: server %2, program %3")
                                .arg(value, 0, 'g', 17)
                                .arg(server, 0, 'g', 17)
                                .arg(program, 0, 'g', 17)));
    }

    // Every multiplication and division in the procedures and triggers of a new database is
    // rounded by KEREKIT, but for the arithmetic that stores no money.
    void computedMoneyRounded()
    {
        const RowSet objects = s().select(QStringLiteral(
            "select trim(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
            "union all select trim(RDB$TRIGGER_NAME), RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        QVERIFY(objects.size() > 200);
        QStringList found;
        int notMoneySeen = 0;
        for (const QVariantList& o : objects.rows) {
            const QString name = o[0].toString();
            for (const QString& line : unrounded(text(o[1]))) {
                const QStringList allowed = notMoney().value(name);
                if (std::any_of(allowed.cbegin(), allowed.cend(),
                                [&line](const QString& a) { return line.contains(a); }))
                    ++notMoneySeen;
                else
                    found << name + QLatin1String(": ") + line;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // The scan reads the objects' code: it meets the arithmetic that stores no money.
        QVERIFY(notMoneySeen >= 20);
    }

    // The step rounds the current-account rows that meter readings wrote with noise before
    // it, in the open years; a closed year's row and the rows of other documents stay.
    void stepRoundsEarlierMeterCharges()
    {
        const double noisy = (133.45 - 123.45) * 520;
        const double prorated = 15.0 / 31.0 * 10000;
        const QList<QVariantList> rows = {
            {1, QDate(2023, 5, 10), noisy}, {2, QDate(2024, 5, 10), noisy},
            {3, QDate(2024, 5, 10), prorated}};
        {
            Transaction tr;
            s().exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS) "
                                    "values (1, 'T1', 'Ház', 1)"));
            for (const QVariantList& r : rows)
                s().exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, TFT, KFT) "
                                        "values (?, 1, 'V', ?, ?, 0)"),
                         r);
            // Readings of a meter the database no longer knows: their trigger leaves the rows.
            for (const int id : {1, 2})
                s().exec(QStringLiteral("insert into ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, "
                                        "ALBORAK_ID, KARTONID, KONYVELT) "
                                        "values (?, 1, 11, 99, ?, 0)"),
                         {id, id});
            s().exec(QStringLiteral("insert into ZARAS (THAZ_ID, ZEV) values (1, 2023)"));
            tr.commit();
        }
        const auto step = [] {
            for (const Upgrade::Step& st : UpgradeSteps::all())
                if (st.versions.contains(1106))
                    return st;
            return Upgrade::Step(0, Upgrade::Generation::C, QString(), {});
        }();
        QCOMPARE(Upgrade::runStep(step, QStringLiteral("1106"), Upgrade::ObjectTexts()),
                 QStringLiteral("1107"));
        QCOMPARE(Dialogs::shown(), QStringList());
        QStringList tft;
        for (const QVariantList& r :
             s().select(QStringLiteral("select TFT from KARTON order by ID")).rows)
            tft << QString::number(r[0].toDouble(), 'g', 17);
        QCOMPARE(tft, (QStringList{QString::number(noisy, 'g', 17), QStringLiteral("5200"),
                                   QString::number(prorated, 'g', 17)}));
    }

private:
    std::unique_ptr<TestDb> m_db;
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFiller)
#include "tst_filler.moc"
