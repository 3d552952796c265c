/*
 * Lists the legal titles from dm->Jogcim_view through the code-table form. Instead of the inline
 * edit panel it shows read-only details of the current title and hands both new and edit to the
 * TFrmJogCimkrb dialog. Fill turns the title's type and cost type into names through the
 * JogcimTipus and Ktgnem lookup lists. The dialog closes JogcimTipus when it ends, so runEditor
 * reopens the lookups before it refills the details and updates the buttons.
 */
#include "masterdata/frmjogcim.h"

#include "core/controls/closeask.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/frmjogcimkrb.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name of the row with the key in a lookup list; empty when none has it.
QString nameIn(const Dataset* ds, const QString& keyField, const QVariant& key)
{
    // A closed list or a null key gives empty text without any search.
    if (!ds->isOpen() || key.isNull())
        return {};
    const int row = ds->findRow(keyField, key);
    // findRow gives a negative row when no row has the key, and that shows as blank.
    return row < 0 ? QString() : ds->value(row, QStringLiteral("NEV")).toString();
}

} // namespace

TFrmJogCim::TFrmJogCim(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Könyvelési Adatok/Jogcímek"));
    setRowKind(QStringLiteral("Jogcím"));
    // Titles are edited in a dialog of their own: the details take the edit panel's place.
    GroupBox2->hide();
    Reszletek = new QGroupBox(QStringLiteral("Részletek"), this);
    auto* form = new QFormLayout(Reszletek);
    kodLabel = new QLabel(Reszletek);
    nevLabel = new QLabel(Reszletek);
    tipusLabel = new QLabel(Reszletek);
    ktgnemLabel = new QLabel(Reszletek);
    form->addRow(QStringLiteral("Azonosító:"), kodLabel);
    form->addRow(QStringLiteral("Megnevezés:"), nevLabel);
    form->addRow(QStringLiteral("Jogcím típusa:"), tipusLabel);
    form->addRow(QStringLiteral("Költségnem:"), ktgnemLabel);
    static_cast<QVBoxLayout*>(layout())->addWidget(Reszletek);

    openLookups();
    setList(dm->Jogcim_view, QStringLiteral("ID"));
    // Only the delete procedure is registered, because the dialog writes new and changed titles
    // itself.
    setProcedures({}, {}, {}, QStringLiteral("JOGCIM_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("KOD"), QStringLiteral("Jogcímkód")},
                {QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    FormCreate();
}

void TFrmJogCim::openLookups()
{
    dm->JogcimTipus->open();
    dm->JogcimTipus->setSort(QStringLiteral("NEV"));
    dm->Ktgnem->open();
    dm->Ktgnem->setSort(QStringLiteral("NEV"));
}

void TFrmJogCim::Fill(bool blank)
{
    const Dataset* l = list();
    // A blank request, a missing list or an empty list all clear the four labels.
    if (blank || !l || l->isEmpty()) {
        for (QLabel* lab : {kodLabel, nevLabel, tipusLabel, ktgnemLabel})
            lab->clear();
        return;
    }
    kodLabel->setText(l->value(QStringLiteral("KOD")).toString());
    nevLabel->setText(l->value(QStringLiteral("NEV")).toString());
    // TIPUS is matched on KOD in JogcimTipus and KTGNEMID on ID in Ktgnem. A key that is not in
    // its list shows blank.
    tipusLabel->setText(
        nameIn(dm->JogcimTipus, QStringLiteral("KOD"), l->value(QStringLiteral("TIPUS"))));
    ktgnemLabel->setText(
        nameIn(dm->Ktgnem, QStringLiteral("ID"), l->value(QStringLiteral("KTGNEMID"))));
}

void TFrmJogCim::newClick()
{
    runEditor(true);
}

void TFrmJogCim::editClick()
{
    // On an empty list the editor opens blank and writes a new title.
    runEditor(false);
}

void TFrmJogCim::runEditor(bool isNew)
{
    // The editor opens only from Browse.
    if (EditMode != Browse)
        return;
    {
        // The editor lives inside this block, so its destructor has run before the lookups are
        // reopened. If done was never reached, that destructor closes the lists, JogcimTipus among
        // them.
        TFrmJogCimkrb editor(this);
        CloseAsk::forDialog(&editor, editor.OKbtn, editor.Cancelbtn);
        // Fill has to come before exec: it reads the current row of Jogcim_view and takes its
        // version stamp, unless the title is new.
        editor.Fill(isNew);
        editor.exec();
    }
    // The dialog closed JogcimTipus, so the lookups are opened again before Fill resolves names.
    openLookups();
    // An empty list, for example after a failed first save, clears the details.
    Fill(list()->isEmpty());
    updateButtons();
}

void TFrmJogCim::FormClose()
{
    TCodeTableForm::FormClose();
    // Jogcim_view is a shared list; it is closed here together with both lookups.
    list()->close();
    dm->JogcimTipus->close();
    dm->Ktgnem->close();
}
