/*
 * Binds each master-data window and list to the name of a main-menu item in CommandTable.
 * registerWindow ties an item to a window class, optionally with a function that prepares the
 * window. registerOpener ties an item to a function that receives the CommandContext. Nothing is
 * opened here: each lambda runs later, when its item is opened, so registration only fills the
 * table.
 */
#include "masterdata/masterdatacommands.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/frmafakulcs.h"
#include "masterdata/frmalbetetjelleg.h"
#include "masterdata/frmaplofokonyv.h"
#include "masterdata/frmbankok.h"
#include "masterdata/frmdijervenyes.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmjogcim.h"
#include "masterdata/frmkamatlab.h"
#include "masterdata/frmkiegdata.h"
#include "masterdata/frmkomfort_fokozat.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmktgntip.h"
#include "masterdata/frmme.h"
#include "masterdata/frmmsz.h"
#include "masterdata/frmoratip.h"
#include "masterdata/frmpartner.h"
#include "masterdata/frmpenztarak.h"
#include "masterdata/frmsajatbankok.h"
#include "masterdata/frmszr.h"
#include "masterdata/frmtermek.h"
#include "masterdata/frmtev.h"
#include "masterdata/frmtulajdonviszony.h"
#include "masterdata/masterdatalists.h"

void registerMasterdataCommands()
{
    // The item names are the keys that CommandTable::find looks up. KtghChoice, for one, finds the
    // cost-centre window by "Kltsghelyek1" below, so changing a name here breaks any caller that
    // looks it up.
    CommandTable::registerWindow<TFrmDijtipus>(QStringLiteral("Djtpusok1"));
    CommandTable::registerWindow<TFrmMe>(QStringLiteral("Mennyisgiegysgek1"));
    CommandTable::registerWindow<TFrmaplofokonyv>(QStringLiteral("Naplfknyvrovatok1"));
    CommandTable::registerWindow<TFrmSzr>(QStringLiteral("Szmlarend1"));
    CommandTable::registerWindow<TFrmKtgNtip>(QStringLiteral("Kltsgtpusok1"));
    CommandTable::registerWindow<TFrmKtgNem>(QStringLiteral("Kltsgnemek1"));
    CommandTable::registerWindow<TFrmtev>(QStringLiteral("Partnertevkenysgek1"));
    CommandTable::registerWindow<TfrmKiegdata>(QStringLiteral("Kiegsztadatok1"));
    CommandTable::registerWindow<TFrmBankok>(QStringLiteral("Pnzintzetek1"));
    CommandTable::registerWindow<TFrmMSZ>(QStringLiteral("Munkaszmok1"));
    CommandTable::registerWindow<TFrmPartner>(QStringLiteral("Partnerek1"));
    CommandTable::registerWindow<TFrmTermek>(QStringLiteral("Szmlzsittelek1"));
    CommandTable::registerWindow<TFrmAlbetetJelleg>(QStringLiteral("AlbJelleg"));
    CommandTable::registerWindow<TFrmTulajdonviszony>(QStringLiteral("TulViszony"));
    CommandTable::registerWindow<TFrmKomfort_fokozat>(QStringLiteral("KomfFok"));
    CommandTable::registerWindow<TFrmOratip>(QStringLiteral("OraTip"));
    CommandTable::registerWindow<TFrmDijErvenyes>(QStringLiteral("rvnyessg1"));
    CommandTable::registerWindow<TFrmAFAKulcs>(QStringLiteral("AFAkulcsok1"));
    CommandTable::registerWindow<TFrmJogCim>(QStringLiteral("Jogcmek1"));
    // AktThazId is a global read when the lambda runs, not captured here. Each cost-centre window
    // therefore gets the condominium that is current when it is prepared.
    CommandTable::registerWindow<TFrmKTGH>(QStringLiteral("Kltsghelyek1"),
                                           [](TFrmKTGH& w) { w.ThazId = AktThazId; });
    CommandTable::registerWindow<TFrmSajatBankok>(QStringLiteral("Sajtbankok1"));
    CommandTable::registerWindow<TFrmPenztarak>(QStringLiteral("Pnztrak1"));
    CommandTable::registerWindow<TFrmKamatlab>(QStringLiteral("Ksedelmikamatok1"));
    // The same window class serves a second item. This one only sets the title, from the LISTAS
    // field of whatever row dm->Tbl stands on at that moment.
    CommandTable::registerWindow<TFrmSajatBankok>(
        QStringLiteral("TrsashziFolyszmlk1"), [](TFrmSajatBankok& w) {
            w.setWindowTitle(QStringLiteral("Folyószámlák - ")
                             + dm->Tbl->value(QStringLiteral("LISTAS")).toString());
        });
    // The list items forward the owner and the list name from the context; the list uses the name
    // as its caption. The SzMSz template needs only the owner.
    CommandTable::registerOpener(QStringLiteral("Szmlatkr1"), [](const CommandContext& ctx) {
        Szmlatkr1Click(ctx.owner(), ctx.listName());
    });
    CommandTable::registerOpener(QStringLiteral("Kltsgnemek2"), [](const CommandContext& ctx) {
        Kltsgnemek2Click(ctx.owner(), ctx.listName());
    });
    CommandTable::registerOpener(QStringLiteral("SzMSzminta1"), [](const CommandContext& ctx) {
        SzMSzminta1Click(ctx.owner());
    });
}
