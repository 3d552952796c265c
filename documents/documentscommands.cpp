/*
 * Ties each window and action of the documents library to a main-menu item through CommandTable,
 * so the menu can open it by that item's name. Most entries register a window type. Two register
 * an opener instead, which is a function run when the menu command fires.
 * registerDocumentsCommands has to run before the menu looks these names up.
 */
#include "documents/documentscommands.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "documents/frmbeszla.h"
#include "documents/frmbizszkrb.h"
#include "documents/frmkeskam.h"
#include "documents/frmkeskamt.h"
#include "documents/frmkiszla.h"
#include "documents/frmktgterv.h"
#include "documents/frmktgtervalb.h"
#include "documents/frmmerered.h"
#include "documents/frmnfkzaras.h"
#include "documents/frmvb.h"
#include "documents/rekarton.h"

void registerDocumentsCommands()
{
    CommandTable::registerWindow<TFrmBeszla>(QStringLiteral("Bejvszmlkknyvelse1"));
    CommandTable::registerWindow<TFrmBizszKrb>(QStringLiteral("Bizonylatszmok1"));
    CommandTable::registerWindow<TFrmKeskam>(QStringLiteral("Ksedelmokamatszmts1"));
    CommandTable::registerWindow<TFrmKeskamt>(QStringLiteral("Ksedelmikamatterhels1"));
    CommandTable::registerWindow<TFrmVB>(QStringLiteral("Vegyesknyvelsittelek1"));
    // This item opens no window of its own; its opener only calls Rekarton::runShown.
    CommandTable::registerOpener(QStringLiteral("Adatellenrzs1"),
                                 [](const CommandContext&) { Rekarton::runShown(); });
    // The closing dialog depends on the book type. AktFkvTipus 1 opens TfrmFKVZaras and any other
    // value opens TfrmNFKZaras. Each is built on the stack with the command's owner as parent and
    // shown modally, so it is destroyed when the opener returns.
    CommandTable::registerOpener(QStringLiteral("vzrs1"), [](const CommandContext& ctx) {
        if (AktFkvTipus == 1) {
            TfrmFKVZaras w(ctx.owner());
            ctx.showModal(&w);
            return;
        }
        TfrmNFKZaras w(ctx.owner());
        ctx.showModal(&w);
    });
    CommandTable::registerWindow<TFrmKiszla>(QStringLiteral("Kimenszmlkknyvelse1"));
    CommandTable::registerWindow<TFrmKtgterv>(QStringLiteral("Kltsgektervezse1"));
    CommandTable::registerWindow<TFrmKtgtervAlb>(QStringLiteral("Kltsgekalakulsaalbettentnt1"));
    CommandTable::registerWindow<TFrmKtgtervAlbm2>(
        QStringLiteral("Kltsgekalakulsaalbettngyzetmterre1"));
    CommandTable::registerWindow<TFrmKtgtervAlbTul>(
        QStringLiteral("Kltsgekalakulsaalbetttulajdonihnyadra1"));
    CommandTable::registerWindow<TFrmKtgtervAlblk>(
        QStringLiteral("Kltsgekalakulsaalbettlakiszmaalapjn1"));
    CommandTable::registerWindow<TfrmMerEred>(QStringLiteral("Mrlegeredmnykimutats1"));
}
