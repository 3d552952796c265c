#pragma once

#include "cashbank/cashbankheaddialog.h"
#include "core/controls/dateedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/otherdesk.h"

#include <QAbstractButton>
#include <QDate>
#include <QPushButton>
#include <QTest>

#include <functional>

// The other desk's statements on a head of a day list (one parameter: the head's id), and what
// the list's texts call it.
struct StaleHead {
    const char* head;      // "A banki kivonatot"
    const char* toggle;    // closes or reopens it
    const char* closePost; // closes and posts it
    const char* unpost;    // takes its posting back
    QDate movedTo;         // the date typed into its dialog
};

// The window w stands on an open, empty head of its list heads that nothing posted. Another
// desk closes it, closes and posts it, takes the posting back and reopens it while the list
// still shows it as it was: "Javít" opens no dialog; "Elfogad" of a dialog opened before keeps
// the dialog with the input; "Töröl" and "Könyvelés" leave the head as it stands. Each says how
// it stands and shows it so; at the end newItem is enabled again. reopened runs after the
// last reopening.
template <class W, class D>
void staleListChangesNoHead(W& w, Dataset* heads, const StaleHead& k, QAbstractButton* newItem,
                            const std::function<void(int id)>& reopened)
{
    const int id = heads->value(QStringLiteral("ID")).toInt();
    const QString head =
        QStringLiteral("select BANKNAP, ZART, KONYVELT, FKVBIZ from BNKSUM where ID = %1").arg(id);
    const QString day =
        heads->value(QStringLiteral("BANKNAP")).toDate().toString(QStringLiteral("yyyy.MM.dd"));
    const auto stands = [&k](const char* now) {
        return QString::fromUtf8("error: %1 időközben %2, ezért nem változott semmi. A lista "
                                 "mutatja, hogyan áll most.")
            .arg(QString::fromUtf8(k.head), QString::fromUtf8(now));
    };
    const auto other = [id](const char* sql) { OtherDesk().exec(QString::fromLatin1(sql), {id}); };
    const auto shown = [heads](const char* field) {
        return heads->value(QString::fromLatin1(field)).toInt();
    };

    other(k.toggle);
    bool opened = false;
    whenShown<D>([&](D& d) {
        opened = true;
        d.CancelbtnClick();
    });
    w.editClick();
    settle();
    QVERIFY(!opened);
    QCOMPARE(Dialogs::lastShown(), stands("lezárták"));
    QCOMPARE(shown("ZART"), 1);

    other(k.toggle);
    heads->refresh();
    QString dialog;
    whenShown<D>([&](D& d) {
        d.Bankdatum->setValue(k.movedTo);
        other(k.toggle);
        QTest::mouseClick(d.OKbtn, Qt::LeftButton);
        dialog = QStringLiteral("%1|%2|%3")
                     .arg(int(d.isVisible()))
                     .arg(int(d.result() == QDialog::Accepted))
                     .arg(d.Bankdatum->value().toString(QStringLiteral("yyyy.MM.dd")));
        d.CancelbtnClick();
    });
    w.editClick();
    QCOMPARE(dialog, QStringLiteral("1|0|") + k.movedTo.toString(QStringLiteral("yyyy.MM.dd")));
    QCOMPARE(Dialogs::lastShown(), stands("lezárták"));
    QCOMPARE(rows(head), QStringList{day + QStringLiteral("|1|0|0")});
    QCOMPARE(shown("ZART"), 1);

    other(k.toggle);
    heads->refresh();
    other(k.closePost);
    Dialogs::pushAnswer(true);
    w.delClick();
    QCOMPARE(Dialogs::lastShown(), stands("lezárták és lekönyvelték"));
    const QString posting = rows(head).value(0);
    QVERIFY2(posting.startsWith(day + QStringLiteral("|1|1|")), qPrintable(posting));
    QCOMPARE(rows(QStringLiteral("select ID from FKVBIZ")),
             QStringList{posting.section(QLatin1Char('|'), 3)});
    QCOMPARE(shown("KONYVELT"), 1);

    other(k.unpost);
    heads->refresh();
    other(k.toggle);
    if (reopened)
        reopened(id);
    Dialogs::pushAnswer(true);
    w.knyvClick();
    QCOMPARE(Dialogs::lastShown(), stands("felnyitották"));
    QCOMPARE(rows(head), QStringList{day + QStringLiteral("|0|0|0")});
    QCOMPARE(rows(QStringLiteral("select ID from FKVBIZ")), QStringList());
    QCOMPARE(shown("ZART"), 0);
    QVERIFY(newItem->isEnabled());
}
