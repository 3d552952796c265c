/*
 * Lays out the help page of the unit import as a report. It is one A4 page with a 12-point bold
 * title in the page header. A title band lists the numbered steps, and a bold warning follows
 * them.
 */
#include "importexport/repalbimpsugo.h"

#include "core/appdirs.h"
#include "reports/reportframe.h"

#include <QDir>

TRepAlbImpSugo::TRepAlbImpSugo()
{
    const QString title = QStringLiteral("Albetét import használata");
    setTitle(title);
    page().setA4();
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);
    PageFont font;
    font.family = QStringLiteral("Arial");
    font.size = 10;
    setFont(font);

    ReportBand& ph = pageHeader(12);
    QRLabelTitle = &ph.label(0, 0, 190, 7, title);
    QRLabelTitle->setFontSize(12).setBold();

    // The saving step names the program's own template folder.
    const QString folder = QDir::toNativeSeparators(AppDirs::filePath(QStringLiteral("sablonok")));
    const QStringList steps = {
        QStringLiteral("1. Adja meg az importálni kívánt albetétek pontos számát, majd nyomja "
                       "meg az Excel tábla létrehozzása gombot."),
        QStringLiteral("2. Mentse el a fájlt pl.: a %1 könyvtárba").arg(folder),
        QStringLiteral("3. Töltse fel a megfelelő értékekkel az Excel táblát. A csillaggal "
                       "jelölt oszlopok kitöltése kötelező \n"
                       "    (Házszám, Jellege, Komfort fokozat, Tulajdoni jogviszony, Jellemző "
                       "befizetés típusa, Vízórával rendelkezik?)  "),
        QStringLiteral("4. A cellák kitöltése után mentse, majd zárja be a munkalapot."),
        QStringLiteral("5. Nyomja meg az Albetét Import gombot és a megjelenő ablakban adja meg "
                       "az Importálni kívánt Exceltábla nevét, \n"
                       "    majd nyomja meg a Feldolgozás gombot."),
    };
    // Each step gets a 10-high label on a 12 pitch, so wrapped lines get 2 units of gap. With the
    // five steps y ends at 60, the warning sits at 64 and the band is 76 high, which leaves 2
    // below the warning.
    ReportBand& body = titleBand(0);
    double y = 0;
    for (const QString& s : steps) {
        body.label(0, y, 190, 10, s).setWordWrap();
        y += 12;
    }
    body.label(0, y + 4, 190, 10,
               QStringLiteral("Az Excel munkalap további formázása, cellák másolása stb. nem "
                              "megengedett, hibás működéshez vezet!"))
        .setBold()
        .setWordWrap();
    body.setHeight(y + 16);
}
