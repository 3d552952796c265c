/*
 * Lets the user keep the supplementary-data types (kiegtips rows with valasz_id 0) in an upper
 * grid and, for the selected type, its answer choices (rows of the same table with valasz_id above
 * 0) in a lower grid. Each move on the type list reruns the choice query and sets which choice
 * buttons work. The new and change buttons open TfrmTipKez or TfrmKiegvalasz modally. A change
 * first takes the row's stamp through beginRowEdit and fills the editor from the current row. Once
 * the editor closes, the affected list is read again. Closing the dialog closes the type query
 * once.
 */
#include "masterdata/frmkiegdata.h"

#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "masterdata/frmkiegvalasz.h"
#include "masterdata/frmtipkez.h"
#include "masterdata/kiegtips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A read-only list of whole rows; yes/no fields show as check boxes.
TMTDBGrid* makeGrid(Dataset* ds, QWidget* parent)
{
    auto* g = new TMTDBGrid(parent);
    g->setMTOptions(mtCheck);
    g->setReadOnly(true);
    g->setRowSelect(true);
    // The grid is only for choosing rows; every change goes through the editor dialogs.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setDataset(ds);
    return g;
}

void showOnly(Dataset* ds, const QVector<QPair<QString, QString>>& columns)
{
    // Every field is hidden first, so only the named ones show. Each named field also gets its
    // header label. It is called after each open of the query.
    for (const QString& f : ds->fieldNames())
        ds->setVisible(f, false);
    for (const auto& c : columns) {
        ds->setVisible(c.first, true);
        ds->setDisplayLabel(c.first, c.second);
    }
}

} // namespace

TfrmKiegdata::TfrmKiegdata(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kiegészítő adatok"));
    setModal(true);

    qryKiegtips = new Dataset(this);
    qryKiegtips->setSql(
        QStringLiteral("select * from kiegtips where valasz_id=0 order by tipusnev"));
    qryKiegtips->setKeyField(QStringLiteral("TIPS_ID"));
    // True only when FIXVALASZ is exactly 1; a null or any other number gives false.
    qryKiegtips->addCalcField(QStringLiteral("ISFIX"), [](const Dataset& d, int row) {
        return QVariant(d.value(row, QStringLiteral("FIXVALASZ")).toInt() == 1);
    });
    qryKiegtips->addCalcField(QStringLiteral("VTIPUS"), [](const Dataset& d, int row) {
        return QVariant(
            KiegTips::answerKindText(d.value(row, QStringLiteral("VALASZTIP")).toString()));
    });
    qryKiegValasz = new Dataset(this);
    // The 0 parameter holds the place until the first scroll on the type list sets the real type.
    qryKiegValasz->setSql(QStringLiteral("select * from kiegtips where tips_id = ? and "
                                         "valasz_id > 0 order by tipusnev"),
                          {0});
    qryKiegValasz->setKeyField(QStringLiteral("VALASZ_ID"));

    auto* lay = new QVBoxLayout(this);
    // Marking ISFIX as Boolean lets the mtCheck grid draw it as a check box.
    qryKiegtips->setFieldType(QStringLiteral("ISFIX"), Dataset::FieldType::Boolean);
    GridTipus = makeGrid(qryKiegtips, this);
    lay->addWidget(GridTipus, 2);
    auto* typeRow = new QHBoxLayout;
    tipusNav = new NavBar(this, qryKiegtips, NavBar::Hints::Item, NavBar::Look::Icons);
    typeRow->addWidget(tipusNav);
    BitBtn1 = new QPushButton(QStringLiteral("Új típus"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Típus javítás"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Típus törlés"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Vissza"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        b->setAutoDefault(false);
        typeRow->addWidget(b);
    }
    lay->addLayout(typeRow);

    GridValasz = makeGrid(qryKiegValasz, this);
    lay->addWidget(GridValasz, 1);
    auto* choiceRow = new QHBoxLayout;
    valaszNav = new NavBar(this, qryKiegValasz, NavBar::Hints::Item, NavBar::Look::Icons);
    choiceRow->addWidget(valaszNav);
    BitBtn5 = new QPushButton(QStringLiteral("Új válasz"), this);
    BitBtn6 = new QPushButton(QStringLiteral("Javítás"), this);
    BitBtn7 = new QPushButton(QStringLiteral("Törlés"), this);
    for (QPushButton* b : {BitBtn5, BitBtn6, BitBtn7}) {
        b->setAutoDefault(false);
        choiceRow->addWidget(b);
    }
    choiceRow->addStretch(1);
    lay->addLayout(choiceRow);

    // Types and choices are not deleted: the two delete buttons do nothing.
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmKiegdata::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmKiegdata::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmKiegdata::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmKiegdata::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TfrmKiegdata::BitBtn6Click);
    // Tying the choice list to afterScroll makes it follow every move on the type list.
    connect(qryKiegtips, &Dataset::afterScroll, this, &TfrmKiegdata::qryKiegtipsAfterScroll);

    qryKiegtips->open();
    showOnly(qryKiegtips, {{QStringLiteral("TIPUSNEV"), QStringLiteral("Név")},
                           {QStringLiteral("ISFIX"), QStringLiteral("Fix")},
                           {QStringLiteral("VTIPUS"), QStringLiteral("Válasz")}});
    resize(520, 480);
}

TfrmKiegdata::~TfrmKiegdata() = default;

void TfrmKiegdata::qryKiegtipsAfterScroll()
{
    // False on an empty list, so no value is read from a missing row.
    const bool fix = !qryKiegtips->isEmpty()
                     && qryKiegtips->value(QStringLiteral("FIXVALASZ")).toInt() == 1;
    // For example, a type with FIXVALASZ 1 and TIPS_ID 7 lists the choices whose tips_id is 7.
    // With FIXVALASZ 0, the query runs with 0 in place of a type.
    qryKiegValasz->setParams({fix ? qryKiegtips->value(QStringLiteral("TIPS_ID")) : QVariant(0)});
    qryKiegValasz->open();
    showOnly(qryKiegValasz, {{QStringLiteral("TIPUSNEV"), QStringLiteral("Válasz")}});
    // New choices are allowed for any fixed-answer type. Change, delete and navigation need at
    // least one choice row.
    const bool rows = fix && !qryKiegValasz->isEmpty();
    BitBtn5->setEnabled(fix);
    valaszNav->setHeld(!rows);
    BitBtn6->setEnabled(rows);
    BitBtn7->setEnabled(rows);
}

void TfrmKiegdata::requeryTypes(int tipsId)
{
    qryKiegtips->open();
    // After the editor closes, the list is reopened and the cursor is put on the type whose number
    // the editor returned in ResultId.
    qryKiegtips->locate(QStringLiteral("TIPS_ID"), tipsId);
}

void TfrmKiegdata::editType(int mode)
{
    TfrmTipKez d(this);
    d.EditMode = mode;
    // Mode 2 is a change of the current type, filled from its row. Any other mode leaves the
    // editor blank, and button 1 passes mode 1 for a new type.
    if (mode == 2) {
        // The version first: a list older than the type is read again before the fields.
        d.Stamp = beginRowEdit(this, qryKiegtips, QStringLiteral("KIEGTIPS"),
                               QStringLiteral("TIPS_ID"), {}, {{QStringLiteral("VALASZ_ID"), 0}});
        d.Edit1->setText(qryKiegtips->value(QStringLiteral("TIPUSNEV")).toString());
        d.setKell(qryKiegtips->value(QStringLiteral("FIXVALASZ")).toInt() == 1);
        d.setValaszTip(qryKiegtips->value(QStringLiteral("VALASZTIP")).toString());
        d.TipsId = qryKiegtips->value(QStringLiteral("TIPS_ID")).toInt();
    }
    d.exec();
    requeryTypes(d.ResultId);
}

void TfrmKiegdata::BitBtn1Click()
{
    editType(1);
}

void TfrmKiegdata::BitBtn2Click()
{
    // Nothing to change on an empty list (a type number 0 would add a new type).
    if (!qryKiegtips->isEmpty())
        editType(2);
}

void TfrmKiegdata::editChoice(int mode)
{
    TfrmKiegvalasz d(this);
    d.EditMode = mode;
    d.TipsId = qryKiegtips->value(QStringLiteral("TIPS_ID")).toInt();
    // -1 stands for a new choice; in mode 2 it is replaced by the row's VALASZ_ID.
    d.ValaszId = -1;
    if (mode == 2) {
        d.Stamp = beginRowEdit(this, qryKiegValasz, QStringLiteral("KIEGTIPS"),
                               QStringLiteral("VALASZ_ID"), {},
                               {{QStringLiteral("TIPS_ID"), d.TipsId}});
        d.ValaszId = qryKiegValasz->value(QStringLiteral("VALASZ_ID")).toInt();
        d.Edit1->setText(qryKiegValasz->value(QStringLiteral("TIPUSNEV")).toString());
    }
    d.exec();
    // Reopening with the same type parameter shows the added or changed answer.
    qryKiegValasz->open();
}

void TfrmKiegdata::BitBtn5Click()
{
    // The enabled state set on scroll is checked again, so a direct call of the slot also respects
    // it.
    if (BitBtn5->isEnabled())
        editChoice(1);
}

void TfrmKiegdata::BitBtn6Click()
{
    if (BitBtn6->isEnabled())
        editChoice(2);
}

void TfrmKiegdata::BitBtn4Click()
{
    close();
}

void TfrmKiegdata::done(int r)
{
    // done can run more than once on a dialog; the flag closes the type query only the first time.
    if (!m_closed) {
        m_closed = true;
        qryKiegtips->close();
    }
    QDialog::done(r);
}
