/*
 * Checks the Cp1250 codec three ways. Hungarian letters, accented capitals included, must encode
 * at one byte per character and decode back unchanged. Every one of the 256 byte values is
 * compared with the C library's iconv CP1250 converter in both directions. Characters outside the
 * code page must become '?' and clear the lossless flag.
 */
#include "platform/cp1250.h"

#include <QTest>

#include <iconv.h>

class TstCp1250 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hungarianLetters()
    {
        const QString s = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
        bool lossless = false;
        const QByteArray b = Cp1250::encode(s, &lossless);
        QVERIFY(lossless);
        QCOMPARE(b.size(), s.size());
        QVERIFY(Cp1250::encode(u"őű").toHex() == "f5fb");
        QVERIFY(Cp1250::encode(u"ŐŰ").toHex() == "d5db");
        QCOMPARE(Cp1250::decode(b), s);
    }

    // Every byte against the system's own converter, both ways.
    void tableAgreesWithIconv()
    {
        // If the C library lacks the converter, the table test is skipped rather than failed, so
        // the other checks still run.
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        if (cd == iconv_t(-1))
            QSKIP("the C library has no CP1250 converter");
        int compared = 0;
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char16_t out[4] = {};
            char* ip = &in;
            size_t il = 1;
            char* op = reinterpret_cast<char*>(out);
            size_t ol = sizeof(out);
            const bool mapped = iconv(cd, &ip, &il, &op, &ol) != size_t(-1);
            // This call with null buffers resets iconv's conversion state, so that each byte is
            // converted on its own.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const QString mine = Cp1250::decode(QByteArray(1, char(b)));
            // Bytes that iconv cannot map must decode to U+FFFD and are left out of the count.
            if (!mapped) {
                QCOMPARE(mine, QString(QChar(QChar::ReplacementCharacter)));
                continue;
            }
            QCOMPARE(mine, QString(QChar(out[0])));
            bool lossless = false;
            // Each mapped byte must also encode back to itself without loss, so the table holds
            // both ways.
            QCOMPARE(Cp1250::encode(mine, &lossless), QByteArray(1, char(b)));
            QVERIFY(lossless);
            ++compared;
        }
        iconv_close(cd);
        // 251 of the 256 bytes map, so exactly five take the replacement path above.
        QCOMPARE(compared, 251);
    }

    void unmappableCharactersBecomeQuestionMarks()
    {
        bool lossless = true;
        // The emoji is two UTF-16 units, yet it yields a single '?', as does the CJK character.
        QCOMPARE(Cp1250::encode(QStringLiteral("a漢b😀c"), &lossless), QByteArray("a?b?c"));
        QVERIFY(!lossless);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_GUILESS_MAIN(TstCp1250)
#include "tst_cp1250.moc"
