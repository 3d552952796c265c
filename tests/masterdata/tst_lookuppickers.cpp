// The code tables opened from the "..." beside a lookup: "Választ" puts the row the picker
// stands on into the lookup, whichever table it is.
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/frmafakulcs.h"
#include "masterdata/frmalbetetjelleg.h"
#include "masterdata/frmbankok.h"
#include "masterdata/frmkomfort_fokozat.h"
#include "masterdata/frmsajatbankok.h"
#include "masterdata/frmtulajdonviszony.h"
#include "masterdata/lookuppickers.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/listpick.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace mdtest;

namespace
{

enum Kind { UnitKind, Ownership, Comfort, Bank, Vat };

// Two rows, 1 "Alfa" and 2 "Béta", in the table of the kind.
void twoRows(Kind kind)
{
    for (int id : {1, 2}) {
        const QString nev = id == 1 ? QStringLiteral("Alfa") : QStringLiteral("Béta");
        switch (kind) {
        case UnitKind:
            exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV, LAKASTIP) values (?, ?, 0)"),
                 {id, nev});
            break;
        case Ownership:
            exec(QStringLiteral("insert into TUL_VISZONY (ID, NEV) values (?, ?)"), {id, nev});
            break;
        case Comfort:
            exec(QStringLiteral("insert into KOMF_FOK (ID, NEV) values (?, ?)"), {id, nev});
            break;
        case Bank:
            exec(QStringLiteral("insert into BANKOK (ID, ROVIDNEV, NEV) values (?, ?, ?)"),
                 {id, nev, nev});
            break;
        case Vat:
            exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS, TOL, KONYVELES, "
                                "AFAJEL) values (?, 27, ?, ?, '2024.01.01', 1, 'X')"),
                 {id, nev, id == 2 ? 3 : 0});
            break;
        }
    }
}

std::unique_ptr<TCodeTableForm> picker(Kind kind)
{
    switch (kind) {
    case UnitKind:
        return std::make_unique<TFrmAlbetetJelleg>();
    case Ownership:
        return std::make_unique<TFrmTulajdonviszony>();
    case Comfort:
        return std::make_unique<TFrmKomfort_fokozat>();
    case Bank:
        return std::make_unique<TFrmBankok>();
    case Vat:
        return std::make_unique<TFrmAFAKulcs>();
    }
    return {};
}

QString listSql(Kind kind)
{
    switch (kind) {
    case UnitKind:
        return QStringLiteral("select ID, NEV from ALB_JELLEG order by NEV");
    case Ownership:
        return QStringLiteral("select ID, NEV from TUL_VISZONY order by NEV");
    case Comfort:
        return QStringLiteral("select ID, NEV from KOMF_FOK order by NEV");
    case Bank:
        return QStringLiteral("select ID, NEV from BANKOK order by NEV");
    case Vat:
        return QStringLiteral("select ID, NEV from AFA_VIEW order by NEV");
    }
    return {};
}

// Runs act whenever the watched object gets an event of the type, before the object.
class EventHook : public QObject
{
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> act)
        : m_type(type), m_act(std::move(act))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type)
            m_act();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_act;
};

// Stands the picker on row 2 and closes it with "Választ".
void chooseSecondRow()
{
    onNextModal([](QWidget* w) {
        auto* p = qobject_cast<TCodeTableForm*>(w);
        if (!p)
            return;
        p->list()->locate(p->keyField(), 2);
        p->back->click();
    });
}

} // namespace

class TstLookupPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }
    void cleanup() { AktThazId = 0; }

    void chooseFillsTheLookup_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("unit kinds") << int(UnitKind);
        QTest::newRow("ownership kinds") << int(Ownership);
        QTest::newRow("comfort levels") << int(Comfort);
        QTest::newRow("banks") << int(Bank);
        QTest::newRow("VAT keys") << int(Vat);
    }
    void chooseFillsTheLookup()
    {
        QFETCH(int, kind);
        Fixture f;
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) values (1, 'H1', "
                            "'Ház', '1899.12.30')"));
        AktThazId = 1;
        twoRows(Kind(kind));
        f.start();
        QWidget owner;
        Dataset list;
        list.setSql(listSql(Kind(kind)));
        list.setKeyField(QStringLiteral("ID"));
        list.open();
        DbLookupCombo target(&owner);
        target.setListSource(&list, QStringLiteral("ID"), QStringLiteral("NEV"));
        target.setKeyValue(1);

        auto w = picker(Kind(kind));
        chooseSecondRow();
        LookupPickers::pickInto(&owner, *w, &list, &target);
        QCOMPARE(target.keyValue().toInt(), 2);
        QCOMPARE(target.currentText(), QStringLiteral("Béta"));
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // A window that re-reads a lookup's list whenever the field gets the focus re-reads it
    // too when the open list closes and hands the focus back, before the list gives the
    // lookup the row picked there: the pick stays, whether the rows come back the same or
    // in another order; a picked row the list no longer has leaves the value as it was.
    void aPickStaysWhenTheListIsReReadOnEntry_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("reread");
        QTest::addColumn<QString>("shown");
        for (ListPick::How how : {ListPick::Mouse, ListPick::Keys}) {
            QTest::addRow("%s, the same rows", ListPick::name(how))
                << int(how) << "same" << "Béta";
            QTest::addRow("%s, in another order", ListPick::name(how))
                << int(how) << "reversed" << "Béta";
            QTest::addRow("%s, without the picked row", ListPick::name(how))
                << int(how) << "without" << "Alfa";
        }
    }
    void aPickStaysWhenTheListIsReReadOnEntry()
    {
        QFETCH(int, how);
        QFETCH(QString, reread);
        QFETCH(QString, shown);
        Fixture f;
        twoRows(UnitKind);
        exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV, LAKASTIP) values (3, 'Gamma', 0)"));
        f.start();
        QWidget w;
        auto* other = new QLineEdit(&w);
        auto* combo = new DbLookupCombo(&w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(other);
        lay->addWidget(combo);
        Dataset list;
        list.setSql(listSql(UnitKind));
        list.setKeyField(QStringLiteral("ID"));
        list.open();
        combo->setListSource(&list, QStringLiteral("ID"), QStringLiteral("NEV"));
        combo->setKeyValue(1);
        int entries = 0;
        EventHook hook(combo, QEvent::FocusIn, [&] {
            // The first entry shows every row; later ones re-read them as the row says.
            if (++entries > 1 && reread == QLatin1String("reversed"))
                list.setSort(QStringLiteral("NEV DESC"));
            if (entries > 1 && reread == QLatin1String("without"))
                list.setFilter([](const Dataset& d, int r) {
                    return d.value(r, QStringLiteral("NEV")) != QStringLiteral("Béta");
                });
            list.open();
            combo->reload();
        });
        showActive(w);
        other->setFocus(Qt::TabFocusReason);
        ZB_PICK(combo, QStringLiteral("Béta"), ListPick::How(how));
        QVERIFY(entries >= 2); // the list re-read as it closed
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(combo->keyValue().toInt(), shown == QStringLiteral("Béta") ? 2 : 1);
    }

    // The bank picked beside an own account becomes the account's bank.
    void ownAccountTakesThePickedBank()
    {
        Fixture f;
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) values (1, 'H1', "
                            "'Ház', '1899.12.30')"));
        AktThazId = 1;
        twoRows(Bank);
        f.start();
        TFrmSajatBankok w;
        w.show();
        w.newClick();
        chooseSecondRow();
        w.btnbnkClick();
        QCOMPARE(w.Bankok->keyValue().toInt(), 2);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLookupPickers)
#include "tst_lookuppickers.moc"
