// The letters that ask an owner to pay, on every road that writes them from a shipped template
// (the balance notice window, the owners' account window's notices and reminders, the debtors'
// reminders): each names the condominium's full address, its account as the bank-account
// window shows it and its last bank day, and is signed at the condominium's town, not the
// owner's. The machine has no program for .docx files: the user is told where the letter is,
// and it is there, in the user's own folder, readable by the user alone.
#include "cashbank/frmbefizk.h"
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "importexport/fizfelszlevel.h"
#include "importexport/frmword.h"
#include "importexport/sablonok.h"
#include "platform/doc/worddocument.h"
#include "reports/fizfelsz.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using mdtest::exec;

// Kiss Anna of Szeged owes 5 000 for 2024 in condominium 1 (1111 Budapest, Fő utca 1), whose
// operating account is "Üzemeltetési" and whose last bank day is 2024.11.29; the working
// condominium and year.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::person(100, QStringLiteral("Kiss Anna"), {}, QStringLiteral("Szeged"),
                    QStringLiteral("Levél utca 9."));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Szeged"),
                  QStringLiteral("Tisza part 3."));
    regrows::jogcim(1, QStringLiteral("K1"), QStringLiteral("Közös költség"), 4);
    exec(QStringLiteral("insert into KARTON (ID, NJ, BIZDATUM, BIZEV, THO, JOGCIMID, TFT, KFT, "
                        "THAZID, ALBID, LAKOID, BIZSZ) values (1, 'L', '2024.01.05', 2024, "
                        "'202401', 1, 5000, 0, 1, 10, 100, 'E1')"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (71, 1, 'Üzemeltetési', '111111112222222233333333', 0, 1)"));
    exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, BANKNAP, EV) "
                        "values (81, 1, 71, '2024.10.31', 2024)"));
    exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, BANKNAP, EV) "
                        "values (82, 1, 71, '2024.11.29', 2024)"));
    AktThazId = 1;
    AktEv = 2024;
    JogKellBe = false;
}

// Writes the letter on one road from the shipped template.
void write(const QString& road, const QString& templatePath)
{
    Dialogs::pushFileName(templatePath);
    if (road == QLatin1String("notice window")) {
        TFrmWord w;
        w.printClick();
    } else if (road == QLatin1String("debtors")) {
        TfrmFizFelsz d;
        d.BitBtn3Click();
    } else {
        TFrmbefizk w;
        showActive(w);
        QVERIFY(w.Tbl->locate(QStringLiteral("LAKOID"), 100));
        if (road == QLatin1String("owner notice"))
            w.EgyenlegrtestWordSablon1Click();
        else
            w.FizetsifelszltsWORD1Click();
    }
}

} // namespace

class TstLetterAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        FizFelszLevel::attach();
        // No program for the written file.
        doc::setOpenForUserHook([](const QString&) { return false; });
    }
    void cleanupTestCase() { doc::setOpenForUserHook({}); }

    void namesTheAccount_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("tpl");
        QTest::addColumn<QString>("pay");
        // How many times the letter says the condominium's address with its street: a
        // template that says it twice names it through a reference the second time.
        QTest::addColumn<int>("streets");
        const QString notice = QStringLiteral("Befizetését a társasház Üzemeltetési "
                                              "11111111-22222222-33333333 számú számlájára "
                                              "kérjük.");
        const QString reminder = QStringLiteral("8 napon belül a társasház Üzemeltetési "
                                                "11111111-22222222-33333333 számú számlájára "
                                                "egyenlítse ki.");
        const QString lista = QString::fromLatin1(Sablonok::kFizetesiFelszolitasLista);
        QTest::newRow("balance notice window")
            << "notice window" << QString::fromLatin1(Sablonok::kEgyenlegkozlo) << notice << 1;
        QTest::newRow("owners' window, notice")
            << "owner notice" << QString::fromLatin1(Sablonok::kEgyenlegkozlo) << notice << 1;
        QTest::newRow("owners' window, notice with the table")
            << "owner notice" << QString::fromLatin1(Sablonok::kEgyenlegkozloTablazat) << notice
            << 1;
        QTest::newRow("owners' window, reminder")
            << "owner reminder" << QString::fromLatin1(Sablonok::kFizetesiFelszolitas) << reminder
            << 1;
        QTest::newRow("owners' window, debtors' reminder template")
            << "owner reminder" << lista << reminder << 2;
        QTest::newRow("debtors' reminder") << "debtors" << lista << reminder << 2;
    }
    void namesTheAccount()
    {
        QFETCH(QString, road);
        QFETCH(QString, tpl);
        QFETCH(QString, pay);
        QFETCH(int, streets);
        Fixture f;
        fixture();
        WorkDate::setToday(QDate(2024, 12, 31));
        QTemporaryDir dir;
        Sablonok::install(dir.path());
        Dialogs::clearShown();
        f.start();

        write(road, dir.filePath(tpl));
        WorkDate::setToday(QDate());
        const QString prefix = QStringLiteral(
            "warning: A fájl elkészült, de nem nyitható meg: a gépen nincs hozzá beállított "
            "program.\nA fájl helye: ");
        QCOMPARE(Dialogs::shown().size(), 1);
        const QString shown = Dialogs::shown().constFirst();
        QVERIFY2(shown.startsWith(prefix), qPrintable(shown));
        const QString path = shown.mid(prefix.size());
        QVERIFY2(QFileInfo(path).isAbsolute() && QFileInfo::exists(path), qPrintable(path));
        doc::WordDocument letter;
        QVERIFY(letter.open(path));
        const QString text = letter.text();
        const QFileInfo file(path);
        const QFile::Permissions owners = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        const QFile::Permissions mode = file.permissions() & ~owners;
        const QFile::Permissions folderMode =
            QFileInfo(file.absolutePath()).permissions() & ~owners;
        QFile::remove(path);
        QVERIFY2(text.contains(pay), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Az utolsó könyvelt banki nap: 2024.11.29\n")),
                 qPrintable(text));
        // Every template names the street wherever it says the address.
        QVERIFY2(text.contains(QStringLiteral("a(z) 1111 Budapest, Fő utca 1 alatti társasháznál")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("1111 Budapest, Fő utca 1")), streets);
        QVERIFY2(text.contains(QStringLiteral("\nBudapest, 2024.12.31\n")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Szeged, 2024")));
        // In the user's own data folder, which only the user may open; the letter too.
        QCOMPARE(file.absolutePath(),
                 qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/zembolite/iratok"));
        QCOMPARE(folderMode, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(mode, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(file.fileName().endsWith(QStringLiteral(".docx")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLetterAccount)
#include "tst_letteraccount.moc"
