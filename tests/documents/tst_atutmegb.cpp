// The bank transfer order of an incoming invoice: the dialog filled from the invoice, the
// condominium and its own account; corrections that survive the print dialog; the order's
// page (paper, places from the band's corner, one size for every label) and its PDF.
#include "core/controls/dateedit.h"
#include "core/controls/numedit.h"
#include "core/dm.h"
#include "documents/frmatutmegb.h"
#include "documents/frmbeszla.h"
#include "documents/rptutalas.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "tests/documents/beszlarows.h"
#include "tests/support/golden.h"
#include "tests/support/pdftext.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using beszlarows::exec;

namespace
{

struct Ctx {
    Fixture f;
    explicit Ctx(bool ownAccount = true)
    {
        beszlarows::fixture();
        if (ownAccount)
            exec(QStringLiteral("insert into SAJAT_BANKOK (ID, NEV, BANKSZAM, TIPUS, THAZID) "
                                "values (1, 'OTP Bank', '117000001234567800000000', 0, 1)"));
        beszlarows::context();
        ReportFrame::clearEvents();
        f.start();
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

QStringList fields(const TfrmAtutMegb& d)
{
    QStringList r;
    for (QLineEdit* e : {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6, d.Edit7, d.Edit8,
                         d.Edit9, d.Edit10, d.Edit11, d.Edit12, d.Edit13, d.Edit14})
        r << e->text();
    return r;
}

// The dialog the window opens for its current invoice, as it stands when first shown.
QStringList openedFor(TFrmBeszla& w, QString* amount)
{
    QStringList seen;
    mdtest::onNextModal([&seen, amount](QWidget* d) {
        auto* t = static_cast<TfrmAtutMegb*>(d);
        seen = fields(*t);
        *amount = t->FloatEdit1->text();
        t->BitBtn2->click();
    });
    w.SpeedButton1Click();
    return seen;
}

} // namespace

class TstAtutMegb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Filled from the invoice, the partner's account and the condominium's own account; a
    // partner without an account and a condominium without one leave their groups empty.
    void filledFromTheInvoice()
    {
        {
            Ctx c;
            const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
            beszlarows::item(biz, 1, 10000);
            TFrmBeszla w;
            QString amount;
            QCOMPARE(openedFor(w, &amount),
                     (QStringList{QStringLiteral("Napfény Társasház"), "11700000", "12345678",
                                  "00000000", "Víz Kft", "11111111", "22222222", "33333333", "",
                                  "HU", "000", "HU", "V-1.sz.szla kiegy.", ""}));
            QCOMPARE(amount.remove(QRegularExpression(QStringLiteral("\\D"))),
                     QStringLiteral("12700"));
        }
        Ctx c(false);
        beszlarows::head(4, QStringLiteral("L-9"));
        TFrmBeszla w;
        QString amount;
        const QStringList seen = openedFor(w, &amount);
        QCOMPARE(seen.mid(1, 3), (QStringList{"", "", ""}));
        QCOMPARE(seen.mid(5, 3), (QStringList{"", "", ""}));
        QCOMPARE(seen.at(12), QStringLiteral("L-9.sz.szla kiegy."));
    }

    // The page: 152.4 x 101.6 mm, the band 9.906 mm from the top and 5.08 mm from the left,
    // every label at the chosen size.
    void page()
    {
        Ctx c;
        TfrmAtutMegb d;
        d.FillInvoice(QStringLiteral("Víz Kft"), QStringLiteral("111111112222222233333333"), 12700,
                      QStringLiteral("V-1"));
        d.show();
        d.ertnap->setValue(QDate(2024, 3, 15));
        d.Edit9->setText(QStringLiteral("000123"));
        d.Edit14->setText(QStringLiteral("második sor"));
        d.FloatEdit2->SetValue(10);
        TrptUtalas r;
        d.FillReport(r);
        const QString dump = r.prepare()->dump();
        compareGolden(dump, QStringLiteral("documents"), QStringLiteral("transfer_order"));
        QVERIFY(dump.contains(QStringLiteral("page: 152.4 x 101.6 mm\n")));
        QVERIFY(dump.contains(QStringLiteral("font 0: Arial 10\n")));
        QVERIFY(!dump.contains(QStringLiteral("font 1:")));
        QVERIFY(dump.contains(QStringLiteral("T 62.2,9.9 ")));
        QVERIFY(dump.contains(QStringLiteral("\"V-1.sz.szla kiegy.\"")));
        QVERIFY(dump.contains(QStringLiteral("\"2024.03.10\"")));
        QVERIFY(dump.contains(QStringLiteral("\"OTP Bank\"")));
        d.hide();
    }

    // A size below 8 is refused; the payer fields and the date keep their corrections across
    // the print dialog and the preview; the order prints into a PDF of its own paper and the
    // dialog stays open.
    void correctionsSurvivePrinting()
    {
        Ctx c;
        TfrmAtutMegb d;
        d.FillInvoice(QStringLiteral("Víz Kft"), QString(), 12700, QStringLiteral("V-1"));
        d.show();
        QCOMPARE(d.DCDateEdit1->value(), QDate(2024, 3, 10));
        d.FloatEdit2->SetValue(7);
        QVERIFY(!d.FloatEdit2Exit());
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Érvénytelen betűméret!"));
        d.FloatEdit2->SetValue(10);

        d.Edit1->setText(QStringLiteral("Javított név"));
        d.Edit2->setText(QStringLiteral("99999999"));
        d.DCDateEdit1->setValue(QDate(2024, 3, 12));
        d.DCDateEdit1Exit();
        ReportFrame::pushPrintAnswer(false); // cancelled: the preview
        ReportFrame::setPreviewHook([](TQRStandardPreview&) {});
        d.BitBtn1Click();
        ReportFrame::setPreviewHook(nullptr);
        d.hide();
        d.show();
        QCOMPARE(d.Edit1->text(), QStringLiteral("Javított név"));
        QCOMPARE(d.Edit2->text(), QStringLiteral("99999999"));
        QCOMPARE(d.DCDateEdit1->value(), QDate(2024, 3, 12));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("utalas.pdf"));
        ReportFrame::pushPrintAnswer(true, pdf);
        d.BitBtn1Click();
        QVERIFY(d.isVisible());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Javított név")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2024.03.12")));
        QVERIFY(text.contains(QStringLiteral("V-1.sz.szla kiegy.")));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QStringLiteral("432 x 288 pts")));
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.waitForFinished(30000));
        const QString f = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(f.contains(QStringLiteral("Liberation")) && f.contains(QStringLiteral(" yes ")),
                 qPrintable(f));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAtutMegb)
#include "tst_atutmegb.moc"
