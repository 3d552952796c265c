// The payment reminders: the debtors list up to the date shown (typed or picked), the
// printed letter, and the Word letters of two debtors from the shipped template read back
// (values, the page break, a name with "&<", a missing bookmark, the table of the lines).
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "importexport/balancenotice.h"
#include "importexport/fizfelszlevel.h"
#include "importexport/sablonok.h"
#include "platform/doc/worddocument.h"
#include "reports/fizfelsz.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/soffice.h"
#include "tests/support/thousands.h"
#include "tests/support/unzip.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using mdtest::exec;

// Unit 10 has two owners with their own lines: "Kiss & <Anna>" owes 3 000 up to 2024 and
// 1 000 more in 2025, Cinege Cili 1 500; Nagy Béla (unit 11) owes nothing; a partner line
// without unit is a debt too.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::unit(11, 1, QStringLiteral("2"));
    regrows::person(100, QStringLiteral("Kiss & <Anna>"), {}, QStringLiteral("Szeged"),
                    QStringLiteral("Levél utca 9."));
    regrows::person(101, QString::fromUtf8("Nagy Béla"));
    regrows::person(102, QStringLiteral("Cinege Cili"), {}, QStringLiteral("Pécs"),
                    QStringLiteral("Dóm tér 2."));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss & <Anna>"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::link(2, 1, 10, 102, QStringLiteral("Cinege Cili"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::link(3, 1, 11, 101, QString::fromUtf8("Nagy Béla"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 2."));
    regrows::jogcim(1, QStringLiteral("K1"), QString::fromUtf8("Közös költség"), 1);
    const char* rows[] = {
        "(1, 'L', '2024.01.05', 5000, 0, 10, 100, 'E1')",
        "(2, 'B', '2024.02.01', 0, 2000, 10, 100, 'B1')",
        "(3, 'L', '2025.01.05', 1000, 0, 10, 100, 'E2')",
        "(4, 'L', '2024.03.05', 1500, 0, 10, 102, 'E3')",
        "(5, 'L', '2024.01.05', 1000, 0, 11, 101, 'E4')",
        "(6, 'B', '2024.01.06', 0, 1000, 11, 101, 'B2')",
        "(7, 'P', '2024.01.07', 900, 0, 0, 0, 'P1')",
    };
    for (const char* r : rows)
        exec(QStringLiteral("insert into KARTON (ID, NJ, BIZDATUM, TFT, KFT, ALBID, LAKOID, "
                            "BIZSZ, JOGCIMID, THAZID) values %1")
                 .arg(QString::fromUtf8(r).replace(QStringLiteral(")"), QStringLiteral(", 1, 1)"))));
    exec(QStringLiteral("update KARTON set BIZEV = extract(year from BIZDATUM), "
                        "THO = extract(year from BIZDATUM) * 100 + extract(month from BIZDATUM)"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (71, 1, 'Üzemeltetési', '111111112222222233333333', 0, 1)"));
}

QStringList debtors(const Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, QStringLiteral("LAKO")).toString() + QLatin1Char('|')
                   + QString::number(ds.value(r, QStringLiteral("TARTOZAS")).toDouble());
    return out;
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
        FizFelszLevel::attach();
        doc::setOpenForUserHook([this](const QString& path) { written = path; });
        f.start();
    }
    ~Window()
    {
        doc::setOpenForUserHook({});
        WorkDate::setToday(QDate());
        if (!written.isEmpty())
            QFile::remove(written);
    }
    QString tpl() const
    {
        return dir.filePath(QString::fromLatin1(Sablonok::kFizetesiFelszolitasLista));
    }
};

} // namespace

class TstPaymentReminders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    // Up to the date shown from the start; a typed date lists again; zero sums and
    // partners never; two owners of one unit are two rows.
    void debtorList()
    {
        Window w;
        TfrmFizFelsz d;
        QCOMPARE(d.dt->date(), QDate(2024, 12, 31));
        QCOMPARE(debtors(*d.qryAdosok),
                 (QStringList{QStringLiteral("Cinege Cili|1500"),
                              QStringLiteral("Kiss & <Anna>|3000")}));
        d.dt->setDate(QDate(2025, 6, 30));
        QCOMPARE(debtors(*d.qryAdosok),
                 (QStringList{QStringLiteral("Cinege Cili|1500"),
                              QStringLiteral("Kiss & <Anna>|4000")}));
        d.dt->setDate(QDate(2024, 2, 29));
        QCOMPARE(debtors(*d.qryAdosok), (QStringList{QStringLiteral("Kiss & <Anna>|3000")}));
    }

    // The printed letter: the debt up to the date, the sentence and the legal notice.
    void printedLetter()
    {
        Window w;
        Trepfizetesifelsz r;
        r.AlbId = 10;
        r.LakoId = 100;
        r.Datum = QDate(2024, 12, 31);
        r.DatumText = QStringLiteral("2024.12.31");
        const QString dump = r.prepare()->dump();
        for (const QString& s :
             {QStringLiteral("FIZETÉSI FELSZÓLÍTÁS"), QStringLiteral("Kiss & <Anna>"),
              QStringLiteral("Társaságunk nyilvántartása alapján 2024.12.31-ig Önnek"),
              QStringLiteral("3 000 Ft"), QStringLiteral("tartozása áll fent."),
              QStringLiteral("Közös képviselő"), QStringLiteral("Próba ház"),
              QStringLiteral("Budapest, ")})
            QVERIFY2(dump.contains(s), qPrintable(s + QLatin1Char('\n') + dump));
        QVERIFY(dump.contains(QStringLiteral("Felhívjuk szíves figyelmét arra")));
        const QStringList notice = Trepfizetesifelsz::legalNotice();
        QCOMPARE(notice.size(), 5);
        QVERIFY(notice[1].isEmpty() && notice[3].isEmpty());
        QVERIFY(notice[4].startsWith(QStringLiteral("A  fentiekben  közölteket  Ön  és")));
        QVERIFY(notice[4].endsWith(QStringLiteral("kénytelenek kibocsátani Ön ellen.")));
        // Without a debtor: one empty letter.
        Trepfizetesifelsz e;
        e.Datum = QDate(2024, 12, 31);
        QCOMPARE(e.prepare()->pageCount(), 1);
    }

    void balanceTexts_data()
    {
        QTest::addColumn<double>("tartozas");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.4") << 0.4 << "0" << "nincsen tartozása";
        QTest::newRow("-1500") << -1500.0 << "-1 500" << "1 500 Ft. túlfizetése van";
        QTest::newRow("12345") << 12345.0 << "12 345" << "12 345 Ft. tartozása van";
    }
    void balanceTexts()
    {
        QFETCH(double, tartozas);
        QFETCH(QString, amount);
        QFETCH(QString, text);
        FizFelszMerge::Debtor d;
        d.lako = QStringLiteral("X");
        d.tartozas = tartozas;
        const auto marks = FizFelszLevel::bookmarkTexts({}, d, {}, {}, {}, QDate(2024, 1, 1),
                                                        QDate(2024, 1, 2));
        QMap<QString, QString> m;
        for (const auto& [k, v] : marks)
            m.insert(k, v);
        QCOMPARE(m.value(QStringLiteral("AlbEgyenleg")), thousands(amount));
        QCOMPARE(m.value(QStringLiteral("AlbEgyenlegSzoveg")), thousands(text));
    }

    // Every debtor into one document: a page each, the values at their bookmarks (the name
    // kept as text), the lines as a table; opened once for the user.
    void wordForEveryDebtor()
    {
        Window w;
        TfrmFizFelsz d;
        d.CheckBox1->setChecked(true);
        Dialogs::pushFileName(w.tpl());
        d.BitBtn3Click();
        QVERIFY2(!w.written.isEmpty(), qPrintable(Dialogs::shown().join('|')));
        doc::WordDocument out;
        QVERIFY(out.open(w.written));
        const QString text = out.text();
        QVERIFY2(text.contains(QStringLiteral("Tisztelt Cinege Cili!")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Tisztelt Kiss & <Anna>!")));
        QVERIFY(text.contains(QStringLiteral("Levél utca 9.")));
        QVERIFY(text.contains(QStringLiteral("11111111-22222222-33333333")));
        QVERIFY(text.contains(QStringLiteral("Nem történt könyvelés!")));
        QCOMPARE(out.documentXml().count("w:type=\"page\""), 1);
        QVERIFY(text.contains(QStringLiteral("Közös költség")));
        // Back at the first debtor after the whole list.
        QCOMPARE(d.qryAdosok->currentRow(), 0);
        if (sofficeInstalled()) {
            QTemporaryDir o;
            const QString txt = sofficeConvert(w.written, QStringLiteral("txt:Text (encoded):UTF8"),
                                               QStringLiteral("txt"), o.path());
            QVERIFY(!txt.isEmpty());
            QFile f(txt);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Kiss & <Anna>")));
        }
    }

    // One letter for the current debtor moves the list on; a template without the
    // bookmarks still gives a copy of it.
    void wordForOneDebtor()
    {
        Window w;
        doc::WordDocument bare;
        QVERIFY(bare.setBody("<w:p><w:r><w:t>Csak szöveg</w:t></w:r></w:p>"));
        const QString plain = w.dir.filePath(QStringLiteral("plain.docx"));
        QVERIFY(bare.save(plain));
        TfrmFizFelsz d;
        QCOMPARE(d.qryAdosok->currentRow(), 0);
        Dialogs::pushFileName(plain);
        d.BitBtn3Click();
        QCOMPARE(d.qryAdosok->currentRow(), 1);
        doc::WordDocument out;
        QVERIFY(out.open(w.written));
        QCOMPARE(out.text().trimmed(), QStringLiteral("Csak szöveg"));
        // Cancelled template choice: nothing written.
        QFile::remove(w.written);
        w.written.clear();
        Dialogs::pushFileName(QString());
        d.BitBtn3Click();
        QVERIFY(w.written.isEmpty());
    }

    // From the menu: the dialog opens and prints the current debtor's letter.
    void fromTheMenu()
    {
        Window w;
        registerReportCommands();
        QTemporaryDir dir;
        ReportFrame::clearEvents();
        ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("f.pdf")));
        QWidget owner;
        mdtest::onNextModal([](QWidget* m) {
            auto* d = qobject_cast<TfrmFizFelsz*>(m);
            QVERIFY(d);
            d->BitBtn1->click();
            d->BitBtn2->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Fizetsifelszlts1"), &owner));
        QCOMPARE(ReportFrame::events().value(1), QStringLiteral("print 1 pages"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstPaymentReminders)
#include "tst_paymentreminders.moc"
