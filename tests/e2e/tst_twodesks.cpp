// Two desks edit one row on a Firebird server: the later save of a row that the other desk
// changed or deleted since it was read is refused with the Hungarian message, the row keeps
// the other desk's values and the form its typed ones; a save without such a change goes
// through. The data sheet and a code table are driven through their windows.
#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/fbenv.h"
#include "core/frmmain.h"
#include "core/rowstamp.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/kiszla.h"
#include "masterdata/frmpartner.h"
#include "register/albetetdata.h"
#include "register/frmlako.h"
#include "register/frmthaznew.h"
#include "register/lakodata.h"
#include "register/thaz.h"
#include "tests/e2e/office.h"
#include "tests/support/fbserver.h"
#include "tests/support/otherdesk.h"
#include "tests/support/serveddb.h"
#include "tests/support/testdb.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace
{

Session& s()
{
    return Session::conn();
}

QVariant value(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds);
}

// Rows of every kind: condominium 1 with unit 1 and its owner, partner 3, the outgoing
// invoice 1 of 2024 with one item; and of each kind a second row nothing depends on, which
// a desk may delete.
struct Rows {
    int thaz = 0, thaz2 = 0, alb = 0, alb2 = 0, lako = 0, alk = 0, partner = 0, partner2 = 0;
    int head1 = 0, head2 = 0, item = 0;
};

THaz::Record house(const QString& kod)
{
    THaz::Record h;
    h.kod = kod;
    h.nev = QStringLiteral("Ház");
    h.irszam = QStringLiteral("1111");
    h.varos = QStringLiteral("Budapest");
    h.utca = QStringLiteral("Fő utca");
    h.haz = QStringLiteral("1");
    h.tulHanyad = QStringLiteral("10000");
    h.fkvTipus = 1;
    h.kezelesKezd = QDate(2024, 1, 1);
    return h;
}

QVariantMap partnerParams(const QString& kod, const QString& nev, const QString& varos)
{
    return {{"KOD", kod},
            {"NEV", nev},
            {"IRSZAM", "1112"},
            {"VAROS", varos},
            {"CIM", "Fő út 1."},
            {"ADOSZAM", QString()},
            {"KAPCSNEV", QString()},
            {"KAPCSTEL", QString()},
            {"TIPUS", 1},
            {"BANKID", 0},
            {"BANKSZAM", QString()},
            {"TEVEKENYSEG", 0}};
}

Kiszla::Head head(int bizszam, int partner)
{
    Kiszla::Head h;
    h.bizszam = bizszam;
    h.szlakelt = h.szlatelj = QDate(2024, 3, 10);
    h.fizhat = QDate(2024, 3, 18);
    h.fm = 1;
    h.nap = 8;
    h.partnerId = partner;
    return h;
}

Rows insertRows()
{
    Rows r;
    r.thaz = THaz::save(house(QStringLiteral("T1")), 0);
    r.thaz2 = THaz::save(house(QStringLiteral("T2")), 0);
    AktThazId = r.thaz;
    AktEv = 2024;
    AktFkvTipus = 1;
    r.alb = Office::unit(r.thaz, QStringLiteral("1"), 50, 5000);
    r.alb2 = Office::unit(r.thaz, QStringLiteral("2"), 40, 4000);
    r.lako = Office::owner(r.alb, QStringLiteral("Kiss Anna"), QDate(2024, 1, 1), true, 100);
    r.alk =
        value(QStringLiteral("select ID from ALB_LAKO_KAPCS where LAKO_ID = ?"), {r.lako}).toInt();
    r.partner = CodeTable::write(QStringLiteral("PARTNER_INSERT"),
                                 partnerParams("V1", "Bérlő Kft", "Budapest"), "NEWID")
                    .toInt();
    r.partner2 = CodeTable::write(QStringLiteral("PARTNER_INSERT"),
                                  partnerParams("V2", "Reklám Bt", "Budapest"), "NEWID")
                     .toInt();
    for (const char* sql :
         {"insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
          "values (?, 2024, 'K', 'K', 0, 199999, 0)"})
        s().exec(QString::fromLatin1(sql), {r.thaz});
    s().exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)"));
    s().exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Bérleti díj', 7)"));
    s().exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) "
                            "values (1, 'BER', 'Bérleti díj', 5, 5)"));
    r.head1 = Kiszla::saveHead(head(0, r.partner), r.thaz, 2024, 1);
    r.head2 = Kiszla::saveHead(head(0, r.partner), r.thaz, 2024, 1);
    r.item = Kiszla::saveItem(Office::outgoingItem(0), r.thaz, 2024, r.head1, 1);
    return r;
}

// One kind of row as the test edits it: the row, the other desk's change of one field and
// its delete, this desk's save of another field, and what the row holds of both.
struct Kind {
    QString table;
    QVariantMap key;
    QString otherChange; // sets the other desk's field (key bound as its parameters)
    QString otherDelete;
    std::function<void()> save; // this desk's change, through the program's save
    QString otherField;         // select of the other desk's field (key bound)
    QVariant otherValue;
    QString ownField; // select of this desk's field (key bound)
    QVariant ownValue;
};

QVariantList keyBinds(const Kind& k)
{
    return k.key.values();
}

QString where(const Kind& k)
{
    QStringList parts;
    for (const QString& f : k.key.keys())
        parts << f + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" and "));
}

Kind kindOf(const QString& name, const Rows& r)
{
    Kind k;
    auto fields = [&k](const QString& table, const QString& other, const QVariant& otherValue,
                       const QString& own, const QVariant& ownValue) {
        k.table = table;
        const QString w = where(k);
        k.otherChange = QStringLiteral("update %1 set %2 = ? where %3").arg(table, other, w);
        k.otherDelete = QStringLiteral("delete from %1 where %2").arg(table, w);
        k.otherField = QStringLiteral("select %1 from %2 where %3").arg(other, table, w);
        k.otherValue = otherValue;
        k.ownField = QStringLiteral("select %1 from %2 where %3").arg(own, table, w);
        k.ownValue = ownValue;
    };
    if (name == QLatin1String("data sheet")) {
        k.key = {{"ID", r.thaz2}};
        fields("THAZ", "VAROS", "Debrecen", "NEV", "Második ház");
        const int id = r.thaz2;
        k.save = [id] {
            THaz::Record h = house(QStringLiteral("T2"));
            h.nev = QStringLiteral("Második ház");
            THaz::save(h, id);
        };
    } else if (name == QLatin1String("code table")) {
        k.key = {{"ID", r.partner2}};
        fields("PARTNEREK", "CIM", "Új út 2.", "NEV", "Reklám Kft");
        const int id = r.partner2;
        k.save = [id] {
            QVariantMap p = partnerParams("V2", "Reklám Kft", "Budapest");
            p.insert(QStringLiteral("ID"), id);
            CodeTable::write(QStringLiteral("PARTNER_INSERT"), p, QStringLiteral("NEWID"));
        };
    } else if (name == QLatin1String("unit")) {
        k.key = {{"ID", r.alb2}};
        fields("ALBETETEK", "HRSZ", "123/4", "TERULET", 41.0);
        const int id = r.alb2, thaz = r.thaz;
        Alb::Info i = Alb::read(id);
        k.save = [i, id, thaz]() mutable {
            i.terulet = 41;
            Alb::save(i, id, thaz);
        };
    } else if (name == QLatin1String("person")) {
        k.key = {{"ID", r.alk}};
        fields("ALB_LAKO_KAPCS", "TULAJ", 0, "LAKO", 0);
        Lako::Record rec = Lako::load(r.alk);
        k.save = [rec]() mutable {
            rec.lako = false;
            Lako::save(rec, Lako::Displayed{rec.megjelenitendo, 0});
        };
    } else if (name == QLatin1String("document head")) {
        k.key = {{"THAZID", r.thaz}, {"EV", 2024}, {"BIZSZAM", r.head2}};
        fields("KISZLAF", "MGJ", "A másik munkahely", "NAP", 15);
        const Rows rows = r;
        k.save = [rows] {
            Kiszla::Head h = head(rows.head2, rows.partner);
            h.nap = 15;
            Kiszla::saveHead(h, rows.thaz, 2024, 1);
        };
    } else {
        k.key = {{"ID", r.item}};
        fields("KISZLAT", "SOR2", "A másik munkahely", "DB", 5.0);
        const Rows rows = r;
        k.save = [rows] {
            Kiszla::Item it = Office::outgoingItem(rows.item);
            it.tetel = 1;
            it.db = 5;
            Kiszla::saveItem(it, rows.thaz, 2024, rows.head1, 1);
        };
    }
    return k;
}

bool same(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return qFuzzyCompare(a.toDouble() + 1, b.toDouble() + 1);
    return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

class TstTwoDesks : public QObject
{
    Q_OBJECT
    std::unique_ptr<FirebirdServer> m_server;

    FirebirdServer* server() const { return m_server.get(); }

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2024, 3, 12));
        QString error;
        m_server = startedServer(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase()
    {
        m_server.reset();
        WorkDate::setToday(QDate());
    }
    void init() { Dialogs::clearShown(); }

    // Both desks read the row; the other desk changes one field (or deletes the row) and
    // commits; this desk's save of another field is refused, and the row keeps the other
    // desk's values. With nothing between the read and the save, the save goes through, and so
    // it does when the other desk only held the row (as a bank account's roads hold it).
    void laterSaveRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("other"); // "change", "delete", "hold" or "" (nothing)
        for (const char* kind :
             {"data sheet", "code table", "unit", "person", "document head", "document item"})
            for (const char* other : {"change", "delete", "hold", ""})
                QTest::addRow("%s, %s", kind, *other ? other : "no other save")
                    << QString::fromLatin1(kind) << QString::fromLatin1(other);
    }
    void laterSaveRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, other);
        ServedDb db(server());
        const Rows rows = insertRows();
        const Kind k = kindOf(kind, rows);
        const QVariant before = value(k.ownField, keyBinds(k));

        const RowStamp stamp = RowStamp::read(k.table, k.key);
        QVERIFY(stamp.found());
        {
            OtherDesk desk1;
            if (other == QLatin1String("change"))
                desk1.exec(k.otherChange, QVariantList{k.otherValue} + keyBinds(k));
            else if (other == QLatin1String("delete"))
                desk1.exec(k.otherDelete, keyBinds(k));
            else if (other == QLatin1String("hold"))
                desk1.exec(
                    QStringLiteral("select 1 from %1 where %2 with lock").arg(k.table, where(k)),
                    keyBinds(k));
        }
        QString refused;
        bool deleted = false;
        try {
            saveChecked(stamp, k.save);
        } catch (const RowChangedError& e) {
            refused = e.userText();
            deleted = e.deleted();
            QCOMPARE(e.table(), k.table);
        }
        // A refusal is no lock conflict: the save was tried once.
        QCOMPARE(SaveRetry::lastRun().attempts, 1);
        if (other == QLatin1String("change")) {
            QCOMPARE(refused, rowChangedText());
            QVERIFY(!deleted);
            QVERIFY(same(value(k.otherField, keyBinds(k)), k.otherValue));
            QVERIFY(same(value(k.ownField, keyBinds(k)), before));
        } else if (other == QLatin1String("delete")) {
            QCOMPARE(refused, rowDeletedText());
            QVERIFY(deleted);
            // Not written back as a new row.
            QVERIFY(value(k.ownField, keyBinds(k)).isNull());
            QCOMPARE(
                value(QStringLiteral("select count(*) from %1 where %2").arg(k.table, where(k)),
                      keyBinds(k))
                    .toInt(),
                0);
        } else {
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
            QVERIFY(same(value(k.ownField, keyBinds(k)), k.ownValue));
        }
    }

    // The other desk's save is still running when this desk saves: this one waits for the
    // row, and once the other commits it is refused, not written over it.
    void whileTheOtherSaves()
    {
        ServedDb db(server());
        const int id = THaz::save(house(QStringLiteral("T1")), 0);
        const RowStamp stamp = RowStamp::read(QStringLiteral("THAZ"), id);
        std::atomic<bool> updated = false;
        std::thread other([&] {
            OtherDesk desk1;
            desk1.hold(QStringLiteral("update THAZ set VAROS = 'Debrecen' where ID = ?"), {id}, 500,
                       &updated);
        });
        while (!updated)
            QThread::msleep(5);
        THaz::Record h = house(QStringLiteral("T1"));
        h.nev = QStringLiteral("Második munkahely");
        bool refused = false;
        try {
            saveChecked(stamp, [&] { THaz::save(h, id); });
        } catch (const RowChangedError& e) {
            refused = !e.deleted();
        }
        other.join();
        QVERIFY(refused);
        QCOMPARE(value(QStringLiteral("select VAROS from THAZ where ID = ?"), {id}).toString(),
                 QStringLiteral("Debrecen"));
        QCOMPARE(value(QStringLiteral("select NEV from THAZ where ID = ?"), {id}).toString(),
                 QStringLiteral("Ház"));
    }

    // The data sheet window: "Javít" on both desks, the other desk saves first; this desk's
    // "Elfogad" is refused and asks; "Nem" keeps the typed values in edit mode and the next
    // "Elfogad" writes them; "Igen" loads the row as it is now. A list read before the other
    // desk's change is read again when "Javít" is pressed.
    void dataSheetWindow()
    {
        ServedDb db(server());
        const int id = THaz::save(house(QStringLiteral("T1")), 0);
        AktThazId = id;
        Tdm tdm;
        dm = &tdm;
        tdm.openStartDatasets();
        auto main = std::make_unique<TFrmMain>();
        main->FormActivate();
        OtherDesk desk1;
        const auto field = [id](const char* f) {
            return value(QStringLiteral("select %1 from THAZ where ID = ?").arg(QLatin1String(f)),
                         {id})
                .toString();
        };
        {
            TFrmTHazNew w(main.get());
            w.show();
            w.THazAdatedit->click();
            QCOMPARE(w.editMode(), 2);
            w.eb_TH_Nev->setText(QStringLiteral("Második munkahely"));
            desk1.exec(QStringLiteral("update THAZ set VAROS = 'Debrecen' where ID = ?"), {id});
            Dialogs::pushAnswer(false);
            w.THazAdatOKbtn->click();
            QVERIFY2(
                Dialogs::lastShown().startsWith(QStringLiteral("question: ") + rowChangedText()),
                qPrintable(Dialogs::lastShown()));
            QCOMPARE(w.editMode(), 2);
            QCOMPARE(w.eb_TH_Nev->text(), QStringLiteral("Második munkahely"));
            QCOMPARE(w.eb_TH_Varos->text(), QStringLiteral("Budapest"));
            QCOMPARE(field("VAROS"), QStringLiteral("Debrecen"));
            QCOMPARE(field("NEV"), QStringLiteral("Ház"));
            // Told and kept: the typed values are written now.
            Dialogs::clearShown();
            w.THazAdatOKbtn->click();
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(w.editMode(), 0);
            QCOMPARE(field("NEV"), QStringLiteral("Második munkahely"));
            QCOMPARE(field("VAROS"), QStringLiteral("Budapest"));

            w.THazAdatedit->click();
            w.eb_TH_Utca->setText(QStringLiteral("Kossuth utca"));
            desk1.exec(QStringLiteral("update THAZ set VAROS = 'Szeged' where ID = ?"), {id});
            Dialogs::pushAnswer(true);
            w.THazAdatOKbtn->click();
            QCOMPARE(w.editMode(), 2);
            QCOMPARE(w.eb_TH_Varos->text(), QStringLiteral("Szeged"));
            QCOMPARE(w.eb_TH_Utca->text(), QStringLiteral("Fő utca"));
            w.eb_TH_Utca->setText(QStringLiteral("Kossuth utca"));
            w.THazAdatOKbtn->click();
            QCOMPARE(w.editMode(), 0);
            QCOMPARE(field("VAROS"), QStringLiteral("Szeged"));
            QCOMPARE(field("UTCA"), QStringLiteral("Kossuth utca"));

            // Changed while this desk only looked at the list: the edit starts from the row
            // as it is now, and its save goes through.
            desk1.exec(QStringLiteral("update THAZ set HAZ = '7' where ID = ?"), {id});
            w.THazAdatedit->click();
            QCOMPARE(w.eb_TH_Haz->text(), QStringLiteral("7"));
            w.eb_TH_Nev->setText(QStringLiteral("Harmadik név"));
            Dialogs::clearShown();
            w.THazAdatOKbtn->click();
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(field("HAZ"), QStringLiteral("7"));
            QCOMPARE(field("NEV"), QStringLiteral("Harmadik név"));

            // Deleted by the other desk: refused, nothing to load, the edit stays.
            w.THazAdatedit->click();
            w.eb_TH_Nev->setText(QStringLiteral("Negyedik név"));
            desk1.exec(QStringLiteral("delete from THAZ where ID = ?"), {id});
            w.THazAdatOKbtn->click();
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + rowDeletedText());
            QCOMPARE(w.editMode(), 2);
            QCOMPARE(w.eb_TH_Nev->text(), QStringLiteral("Negyedik név"));
            QCOMPARE(value(QStringLiteral("select count(*) from THAZ")).toInt(), 0);
            w.THazAdatCancelbtn->click();
        }
        main.reset();
        dm = nullptr;
    }

    // A code table window: the other desk saves the partner while this desk edits it;
    // "Igen" loads the partner as it is now, the edit stays open and then saves.
    void codeTableWindow()
    {
        ServedDb db(server());
        const int id = CodeTable::write(QStringLiteral("PARTNER_INSERT"),
                                        partnerParams("V1", "Bérlő Kft", "Budapest"), "NEWID")
                           .toInt();
        Tdm tdm;
        dm = &tdm;
        {
            TFrmPartner w;
            w.show();
            QVERIFY(w.list()->locate(QStringLiteral("ID"), id));
            w.editClick();
            QCOMPARE(w.EditMode, 2);
            w.nev->setText(QStringLiteral("Második munkahely Kft"));
            OtherDesk desk1;
            desk1.exec(QStringLiteral("update PARTNEREK set CIM = 'Új út 2.' where ID = ?"), {id});
            Dialogs::pushAnswer(true);
            w.OKbtnClick();
            QVERIFY2(
                Dialogs::lastShown().startsWith(QStringLiteral("question: ") + rowChangedText()),
                qPrintable(Dialogs::lastShown()));
            QCOMPARE(w.EditMode, 2);
            QCOMPARE(w.cim->text(), QStringLiteral("Új út 2."));
            QCOMPARE(w.nev->text(), QStringLiteral("Bérlő Kft"));
            QCOMPARE(
                value(QStringLiteral("select NEV from PARTNEREK where ID = ?"), {id}).toString(),
                QStringLiteral("Bérlő Kft"));
            w.nev->setText(QStringLiteral("Második munkahely Kft"));
            Dialogs::clearShown();
            w.OKbtnClick();
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(w.EditMode, 0);
            QCOMPARE(
                value(QStringLiteral("select NEV || '|' || CIM from PARTNEREK where ID = ?"), {id})
                    .toString(),
                QStringLiteral("Második munkahely Kft|Új út 2."));
        }
        dm = nullptr;
    }

    // The person dialog checks both the person and the relationship: a change of either by
    // the other desk refuses the save; "Nem" keeps the typed values in the open dialog, and
    // the next "Elfogad" saves them.
    void personDialog_data()
    {
        QTest::addColumn<QString>("otherChange");
        QTest::newRow("person") << "update LAKOK set EMAIL = 'masik@pelda.hu' where ID = ?";
        QTest::newRow("relationship")
            << "update ALB_LAKO_KAPCS set CIM = 'Másik utca 1.' where LAKO_ID = ?";
    }
    void personDialog()
    {
        QFETCH(QString, otherChange);
        ServedDb db(server());
        const Rows r = insertRows();
        TFrmLako w;
        w.LakoId = r.lako;
        w.AlkId = r.alk;
        w.AlbId = r.alb;
        w.fill(false);
        w.LakoTELSZAM->setText(QStringLiteral("06-1-111-2222"));
        OtherDesk desk1;
        desk1.exec(otherChange, {r.lako});
        const auto person = [&r] {
            return value(QStringLiteral("select coalesce(EMAIL, '') || '|' || "
                                        "coalesce(TELSZAM, '') from LAKOK where ID = ?"),
                         {r.lako})
                .toString();
        };
        const QString before = person();
        Dialogs::pushAnswer(true);  // change the person's data
        Dialogs::pushAnswer(false); // keep the typed values
        w.OKbtnClick();
        QVERIFY2(Dialogs::lastShown().startsWith(QStringLiteral("question: ") + rowChangedText()),
                 qPrintable(Dialogs::lastShown()));
        QVERIFY(!w.Saved);
        QCOMPARE(w.LakoTELSZAM->text(), QStringLiteral("06-1-111-2222"));
        QCOMPARE(person(), before);
        Dialogs::pushAnswer(true);
        w.OKbtnClick();
        QVERIFY(w.Saved);
        QCOMPARE(
            value(QStringLiteral("select TELSZAM from LAKOK where ID = ?"), {r.lako}).toString(),
            QStringLiteral("06-1-111-2222"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstTwoDesks)
#include "tst_twodesks.moc"
