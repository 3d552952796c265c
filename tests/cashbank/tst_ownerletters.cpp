// The owners' current account window and its Word letters: the owners with the year's lines
// and the totals before and up to its end; the notice and the reminder written from the
// shipped templates and read back as XML (bookmarks, the address, the table of the lines
// with the balance brought forward and its sums).
#include "cashbank/frmbefizk.h"
#include "cashbank/ownerletters.h"
#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "importexport/sablonok.h"
#include "platform/doc/worddocument.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/soffice.h"
#include "tests/support/thousands.h"
#include "tests/support/unzip.h"

#include <QAction>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

using mdtest::exec;

// Condominium 1 with unit 10: Kiss Anna owns it (active), Régi Rita did (inactive). Anna's
// lines: 2023 a charge of 1 000 (before the year), 2024 a charge of 5 000 and a payment of
// 1 500, 2025 a charge of 700 (after the year).
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::person(100, QStringLiteral("Kiss Anna"), {}, QStringLiteral("Szeged"),
                    QStringLiteral("Levél utca 9."));
    regrows::person(101, QString::fromUtf8("Régi Rita"));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::link(2, 1, 10, 101, QString::fromUtf8("Régi Rita"), 0, 0, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    exec(QStringLiteral("update ALB_LAKO_KAPCS set AKTIV = 0 where ID = 2"));
    regrows::jogcim(1, QStringLiteral("K1"), QString::fromUtf8("Közös költség"), 4);
    const char* rows[] = {
        "(1, 'L', '2023.05.05', 1, 1000, 0, '202305')",
        "(2, 'L', '2024.01.05', 1, 5000, 0, '202401')",
        "(3, 'B', '2024.02.10', 1, 0, 1500, '202402')",
        "(4, 'L', '2025.01.05', 1, 700, 0, '202501')",
    };
    for (const char* r : rows)
        exec(QStringLiteral("insert into KARTON (ID, NJ, BIZDATUM, JOGCIMID, TFT, KFT, THO, "
                            "THAZID, ALBID, LAKOID, BIZEV, BIZSZ) values %1")
                 .arg(QString::fromUtf8(r).replace(QStringLiteral(")"),
                                                   QStringLiteral(", 1, 10, 100, 0, 'B1')"))));
    exec(QStringLiteral("update KARTON set BIZEV = extract(year from BIZDATUM)"));
}

// The rows of the document's tables, cells joined by '|'.
QStringList tableRows(const QString& docx)
{
    QDomDocument d;
    d.setContent(unzipPart(docx, QStringLiteral("word/document.xml")));
    QStringList out;
    const QDomNodeList rows = d.elementsByTagName(QStringLiteral("w:tr"));
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells;
        const QDomNodeList tcs = rows.at(i).toElement().elementsByTagName(QStringLiteral("w:tc"));
        for (int c = 0; c < tcs.size(); ++c)
            cells << tcs.at(c).toElement().text();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString bodyText(const QString& docx)
{
    doc::WordDocument d;
    return d.open(docx) ? d.text() : QString();
}

struct Window {
    Fixture f;
    QTemporaryDir dir;
    QString written;
    Window()
    {
        fixture();
        AktThazId = 1;
        AktEv = 2024;
        JogKellBe = false;
        WorkDate::setToday(QDate(2024, 12, 31));
        Dialogs::clearShown();
        Sablonok::install(dir.path());
        doc::setOpenForUserHook([this](const QString& path) { written = path; });
        f.start();
    }
    ~Window()
    {
        doc::setOpenForUserHook({});
        WorkDate::setToday(QDate());
        JogKellBe = false;
        if (!written.isEmpty())
            QFile::remove(written);
    }
    QString tpl(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

class TstOwnerLetters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // The owners with "Aktív" filters; the selected owner's lines of the working year only,
    // the totals before it and up to its end (a later year's line in neither).
    void ownersLinesAndTotals()
    {
        Window c;
        TFrmbefizk w;
        showActive(w);
        QCOMPARE(w.Tbl->rowCount(), 2);
        QVERIFY(w.Tbl->locate(QStringLiteral("LAKOID"), 100));
        QCOMPARE(w.print->text(), QStringLiteral("Kiss Anna Folyószámlája"));
        QCOMPARE(w.Krt->rowCount(), 2);
        QCOMPARE(w.Krt->value(QStringLiteral("BIZDATUM")).toDate(), QDate(2024, 2, 10));
        QCOMPARE(w.Tblny.sumt, 1000.0);
        QCOMPARE(w.Tblny.se, 1000.0);
        QCOMPARE(w.TblSum.sumt, 6000.0);
        QCOMPARE(w.TblSum.sumk, 1500.0);
        QCOMPARE(w.TblSum.se, 4500.0);
        QCOMPARE(w.osszE->text(), QStringLiteral("4 500,00"));
        QCOMPARE(w.elozoT->text(), QStringLiteral("1 000,00"));

        w.NemAktv1Click();
        QCOMPARE(w.Tbl->rowCount(), 1);
        QCOMPARE(w.Tbl->value(QStringLiteral("NEV")).toString(), QString::fromUtf8("Régi Rita"));
        QVERIFY(w.NemAktv1->isChecked() && !w.Mindenki1->isChecked());
        QCOMPARE(w.Krt->rowCount(), 0);
        QCOMPARE(w.TblSum.se, 0.0);
        w.Mindenki1Click();
        QCOMPARE(w.Tbl->rowCount(), 2);
        // The printed statements and letters are offered.
        QVERIFY(w.print->isEnabled() && w.SpeedButton1->isEnabled());
        QVERIFY(w.Fizetsifelszlts1->isEnabled() && w.Folyszmlaegyenlegkzl1->isEnabled());
    }

    // The notice from the template with a table: the figures at their bookmarks and the
    // table of the year's lines, the balance before the year first, the sums agreeing with
    // the letter's totals.
    void noticeWithTable()
    {
        Window c;
        TFrmbefizk w;
        showActive(w);
        QVERIFY(w.Tbl->locate(QStringLiteral("LAKOID"), 100));
        Dialogs::pushFileName(c.tpl(Sablonok::kEgyenlegkozloTablazat));
        w.EgyenlegrtestWordSablon1Click();
        QVERIFY2(!c.written.isEmpty(), qPrintable(Dialogs::shown().join(QLatin1Char('\n'))));
        const QString text = bodyText(c.written);
        QVERIFY2(text.contains(QStringLiteral("Egyenleg:\t") + thousands("4 500") +
                               QStringLiteral(" Ft")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Előírás összesen:\t") + thousands("6 000")));
        QVERIFY(text.contains(thousands(QStringLiteral("4 500 Ft. tartozása van"))));
        QVERIFY(text.contains(QStringLiteral("\nFő utca 1.\n1111 Budapest\n")));
        QVERIFY(text.contains(QStringLiteral("Budapest, 2024.12.31")));
        const QString money = QStringLiteral("Közös költség");
        QCOMPARE(
            tableRows(c.written),
            (QStringList{
                QStringLiteral("Jogcím|Tárgyhó|Kötelezettség|Befizetés|Biz.szám|Biz.dátum"),
                QStringLiteral("Időszak előtti||") + thousands("1 000") + QStringLiteral("|||"),
                money + QStringLiteral("|202401|") + thousands("5 000") +
                    QStringLiteral("|0|B1|2024.01.05"),
                money + QStringLiteral("|202402|0|") + thousands("1 500") +
                    QStringLiteral("|B1|2024.02.10"),
                QStringLiteral("ÖSSZESEN||") + thousands("6 000") + QStringLiteral("|") +
                    thousands("1 500") + QStringLiteral("||")}));
        if (!sofficeInstalled())
            QSKIP("LibreOffice is not installed");
        const QString txt = sofficeConvert(c.written, QStringLiteral("txt:Text (encoded):UTF8"),
                                           QStringLiteral("txt"), c.dir.filePath("txt"));
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString read = QString::fromUtf8(f.readAll());
        QVERIFY2(read.contains(QStringLiteral("ÖSSZESEN")) && read.contains("Kiss Anna") &&
                     read.contains(QStringLiteral("Időszak előtti")),
                 qPrintable(read));
    }

    // A template without "Tablazat" gets its bookmarks and no table; the zero certificate
    // keeps the whole address.
    void noticeWithoutTable()
    {
        Window c;
        TFrmbefizk w;
        showActive(w);
        QVERIFY(w.Tbl->locate(QStringLiteral("LAKOID"), 100));
        Dialogs::pushFileName(c.tpl(Sablonok::kEgyenlegkozlo));
        w.EgyenlegrtestWordSablon1Click();
        QVERIFY(!c.written.isEmpty());
        QVERIFY(tableRows(c.written).isEmpty());
        QVERIFY(bodyText(c.written).contains(QStringLiteral("\nFő utca 1.\n")));
        QFile::remove(c.written);
        Dialogs::pushFileName(c.tpl(Sablonok::kNullasigazolas));
        w.EgyenlegrtestWordSablon1Click();
        QVERIFY(
            bodyText(c.written).contains(QStringLiteral("Kiss Anna (1111 Budapest Fő utca 1.)")));
    }

    // The reminder: the person's own address for letters, the condominium's city in the
    // heading, no table; it needs the right of the printed reminder.
    void reminder()
    {
        Window c;
        TFrmbefizk w;
        showActive(w);
        QVERIFY(w.Tbl->locate(QStringLiteral("LAKOID"), 100));
        Dialogs::pushFileName(c.tpl(Sablonok::kFizetesiFelszolitas));
        w.FizetsifelszltsWORD1Click();
        QVERIFY(!c.written.isEmpty());
        const QString text = bodyText(c.written);
        QVERIFY2(text.contains(QStringLiteral("\nLevél utca 9.\n2222 Szeged\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Budapest, 2024.12.31")));
        QVERIFY(text.contains(thousands(QStringLiteral("4 500 Ft. tartozása van"))));
        QVERIFY(tableRows(c.written).isEmpty());

        QFile::remove(c.written);
        c.written.clear();
        JogKellBe = true;
        AktUserId = 999;
        w.FizetsifelszltsWORD1Click();
        w.EgyenlegrtestWordSablon1Click();
        QCOMPARE(Dialogs::shown(), (QStringList{QStringLiteral("info: Nincs joga a művelethez"),
                                                QStringLiteral("info: Nincs joga a művelethez")}));
        QVERIFY(c.written.isEmpty());
    }

    // The table: a debt before the period among the debits, an overpayment among the credits;
    // without lines one empty row, and the sums of what is there.
    void lineTable()
    {
        OwnerLetters::Line l;
        l.jogcim = QStringLiteral("Víz");
        l.targyho = QStringLiteral("202403");
        l.tartozik = 2500;
        l.bizszam = QStringLiteral("E-1");
        l.bizdatum = QDate(2024, 3, 5);
        const doc::Table debt = OwnerLetters::lineTable({l}, 1000);
        QCOMPARE(debt.rows.size(), 4);
        QCOMPARE(
            debt.rows[1],
            (QStringList{QStringLiteral("Időszak előtti"), {}, thousands("1 000"), {}, {}, {}}));
        QCOMPARE(debt.rows[3][2], thousands("3 500"));
        QCOMPARE(debt.rows[3][3], QStringLiteral("0"));
        const doc::Table credit = OwnerLetters::lineTable({}, -300);
        QCOMPARE(credit.rows.size(), 4);
        QCOMPARE(credit.rows[1][3], QStringLiteral("300"));
        QCOMPARE(credit.rows[2],
                 (QStringList{{}, {}, QStringLiteral("0"), QStringLiteral("0"), {}, {}}));
        QCOMPARE(credit.rows[3], (QStringList{QStringLiteral("ÖSSZESEN"),
                                              {},
                                              QStringLiteral("0"),
                                              QStringLiteral("300"),
                                              {},
                                              {}}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstOwnerLetters)
#include "tst_ownerletters.moc"
