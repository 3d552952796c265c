#pragma once
// Open invoices of condominium 1 for the bank and cash item tests, written as the invoice
// windows leave them: the heads' triggers make each the first entry of its settlement group.

#include "cashbank/cashbankitemdialog.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "tests/masterdata/mdtestutil.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTest>

namespace invoicerows
{

// An outgoing invoice of 26 250 and an incoming one of 12 700 of partner 3, in 2024.
inline void openInvoices()
{
    mdtest::exec(QStringLiteral("insert into PARTNEREK (ID, NEV) values (3, 'Bérlő Kft.')"));
    mdtest::exec(QStringLiteral(
        "insert into KISZLAF (EV, THAZID, ID, HBID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, PARTNERID, "
        "BIZDATUM, SZLAKELT, SZLATELJ, FIZHAT, NETTOFT, AFAFT, BRUTTOFT, MPS) values (2024, 1, "
        "60, 60, 7, 7, 'K-000007/2024', 3, '2024.01.20', '2024.01.20', '2024.01.20', "
        "'2024.02.05', 26250, 0, 26250, 'K')"));
    mdtest::exec(QStringLiteral(
        "insert into BESZLAF (EV, THAZID, ID, HBID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, PARTNERID, "
        "BIZDATUM, SZLAKELT, SZLATELJ, FIZHAT, NETTOFT, AFAFT, BRUTTOFT, MPS) values (2024, 1, "
        "50, 50, 5, 5, 'L-24/3', 3, '2024.01.03', '2024.01.03', '2024.01.03', '2024.01.18', "
        "12700, 0, 12700, 'B')"));
}

// The reference type (1 incoming, 2 outgoing invoices) and in which order the payer and the
// legal title are chosen; the texts the balances and the amount then show.
inline void balanceRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("titleFirst");
    QTest::addColumn<QStringList>("shown"); // Tartozik, Követel, Egyenleg, Összeg
    const QStringList out{"26 250,00", "0,00", "26 250,00", "26 250,00"};
    const QStringList in{"0,00", "12 700,00", "-12 700,00", "12 700,00"};
    QTest::newRow("outgoing, invoice first") << 2 << false << out;
    QTest::newRow("outgoing, title first") << 2 << true << out;
    QTest::newRow("incoming, invoice first") << 1 << false << in;
    QTest::newRow("incoming, title first") << 1 << true << in;
}

// In a new item of d: the row's reference type, its only invoice and the legal title
// jogcimId, chosen in the row's order; the invoice is picked in the list, and its balances
// show at once, before the field is left; then the balances and the amount show the row's
// texts.
inline void showsTheBalance(CashBankItemDialog& d, int jogcimId)
{
    QFETCH(int, kind);
    QFETCH(bool, titleFirst);
    QFETCH(QStringList, shown);
    d.Hival->setCurrentIndex(kind);
    d.HivalChange();
    const auto balances = [&d] {
        return QStringList{d.tartozik->text(), d.kovetel->text(), d.egyenleg->text()};
    };
    const auto title = [&] {
        d.jogcim->setKeyValue(jogcimId);
        d.jogcimExit();
    };
    if (titleFirst)
        title();
    d.Id->setCurrentIndex(d.Id->findData(d.Tulaj->value(0, QStringLiteral("PONTID"))));
    QCOMPARE(balances(), shown.mid(0, 3));
    d.IdExit();
    if (!titleFirst)
        title();
    QCOMPARE(balances() << d.Ft->text(), shown);
}

} // namespace invoicerows
