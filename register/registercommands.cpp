/*
 * Attaches the condominium register's windows to command names in the command table and installs
 * the openers that the unit list window and the main window call later. Some registrations pass a
 * setup lambda that receives the window and sets fields on it. The same window class can therefore
 * serve several menu items in different ways. Openers build a modal window from the arguments
 * their caller passes and run it with exec.
 */
#include "register/registercommands.h"

#include "core/commands.h"
#include "core/frmmain.h"
#include "register/frmalbelfth.h"
#include "register/frmalbetet.h"
#include "register/frmalbkieg.h"
#include "register/frmalbmerok.h"
#include "register/frmthazkieg.h"
#include "register/frmthaznew.h"
#include "register/frmthazeloir.h"
#include "register/lekerdszukites.h"

void registerRegisterCommands()
{
    CommandTable::registerWindow<TFrmAlbElfth>(QStringLiteral("AlbettFolyszmlakpzs1"));
    CommandTable::registerWindow<TFrmTHazEloir>(QStringLiteral("TrsashziElrsok1"));
    // Both items open TFrmTHazNew; only StartPage differs (0 or 3), so each item lands on a
    // different page of the same window.
    CommandTable::registerWindow<TFrmTHazNew>(QStringLiteral("TrsashziAdatlap1"),
                                              [](TFrmTHazNew& w) { w.StartPage = 0; });
    CommandTable::registerWindow<TFrmTHazNew>(QStringLiteral("TrsashziMrrk1"),
                                              [](TFrmTHazNew& w) { w.StartPage = 3; });
    CommandTable::registerWindow<TFrmAlbetet>(QStringLiteral("Albettlista1"));
    CommandTable::registerWindow<TfrmThazkieg>(QStringLiteral("Trsashzikiegsztadatok1"));
    CommandTable::registerWindow<TfrmAlbKieg>(QStringLiteral("Trsashzikiegsztadatok2"));
    // The unit list does not build this window itself; it calls this opener with its owner and the
    // selected unit's id, which must be set before exec.
    TFrmAlbetet::setOpener(TFrmAlbetet::ItemKieg, [](const TFrmAlbetet::OpenArgs& a) {
        TfrmAlbKieg w(a.owner);
        w.AlbId = a.albId;
        w.exec();
    });
    CommandTable::registerWindow<TLekerdszukites>(QStringLiteral("Elrsoklakkszerint1"),
                                                  [](TLekerdszukites& w) { w.prepare(); });
    CommandTable::registerWindow<TLakokivalasztas>(QStringLiteral("Egyenlegsszestlakkszerint1"));
    // This item and the previous one open the same window class with no setup step.
    CommandTable::registerWindow<TLakokivalasztas>(
        QStringLiteral("Egyenlegkzlsszestlakkszerint1"));
    CommandTable::registerWindow<TFrmAlbmerok>(QStringLiteral("AlbettMrrk1"));
    TFrmAlbetet::setOpener(TFrmAlbetet::ItemMerok, [](const TFrmAlbetet::OpenArgs& a) {
        TFrmAlbmerok w(a.owner);
        // The caption supplied by the unit list is appended to the window's own title.
        w.setWindowTitle(w.windowTitle() + a.caption);
        w.exec();
    });
    // For the main window's first start, the condominium window opens with FirstHouseMode set and
    // its title replaced by a prompt.
    TFrmMain::setFirstHouseWindow([](QWidget* owner) {
        TFrmTHazNew w(owner);
        w.setWindowTitle(QStringLiteral(" - Kérem vegye fel legalább egy társasház adatát!"));
        w.FirstHouseMode = true;
        w.exec();
    });
}
