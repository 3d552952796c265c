/*
 * Searches person-unit relationships of condominium AktThazId. Nine free-text criteria go in a
 * fixed order to LakoKeres::sql, which returns the statement and its bind values for qryKereso,
 * and the read-only grid shows the result. Two calculated boolean columns show the stored
 * MEGJELENITENDO and DIJFIZETO values as check boxes, while those raw columns and the two id
 * columns stay hidden. Vissza copies the three ids of the current row, or zeros when there is no
 * open, non-empty result, and always accepts.
 */
#include "register/frmlakoker.h"

#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/searchkeys.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/trydb.h"
#include "register/lakokeres.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLakoker::TfrmLakoker(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lakó keresés"));
    setSizeGripEnabled(true);

    auto* top = new QGridLayout;
    // Each criterion takes two grid columns, label then edit, so col 1 lands in grid columns 2 and
    // 3.
    auto add = [&](int row, int col, const QString& label) {
        auto* e = new QLineEdit(this);
        auto* l = new QLabel(label, this);
        l->setBuddy(e);
        top->addWidget(l, row, col * 2);
        top->addWidget(e, row, col * 2 + 1);
        return e;
    };
    Edit1 = add(0, 0, QStringLiteral("Név / Cég"));
    Edit9 = add(1, 0, QStringLiteral("Cégvezető"));
    Edit2 = add(2, 0, QStringLiteral("Lakcím"));
    Edit3 = add(3, 0, QStringLiteral("Értesítési cím"));
    Edit4 = add(4, 0, QStringLiteral("Házszám"));
    Edit5 = add(0, 1, QStringLiteral("Emelet"));
    Edit6 = add(1, 1, QStringLiteral("Ajtó"));
    Edit7 = add(2, 1, QStringLiteral("Albetétszám"));
    Edit8 = add(3, 1, QStringLiteral("Helyrajziszám"));

    qryKereso = new Dataset(this);
    qryKereso->setKeyField(QStringLiteral("ALKID"));
    // qryKeresoCalcFields: the displayed and payer flags as check boxes.
    qryKereso->addCalcField(QStringLiteral("MJ"), [](const Dataset& ds, int row) {
        // True only for the value 1 exactly; 0, null or any other number shows an unchecked box.
        return QVariant(ds.value(row, QStringLiteral("MEGJELENITENDO")).toInt() == 1);
    });
    qryKereso->addCalcField(QStringLiteral("DF"), [](const Dataset& ds, int row) {
        return QVariant(ds.value(row, QStringLiteral("DIJFIZETO")).toInt() == 1);
    });
    qryKereso->setFieldType(QStringLiteral("MJ"), Dataset::FieldType::Boolean);
    qryKereso->setFieldType(QStringLiteral("DF"), Dataset::FieldType::Boolean);
    // Pairs of field name and header; the list order becomes the column order, with ALKID last.
    const QList<QPair<const char*, const char*>> columns = {
        {"MJ", "MJ"}, {"DF", "DF"}, {"NEV", "Név"}, {"CEGVEZETO", "Cégvezető"},
        {"IRSZ", "Irsz."}, {"VAROS", "Város"}, {"CIM", "Cím"}, {"LEVIRSZ", "Ért.irsz"},
        {"LEVVAROS", "Ért.város"}, {"LEVCIM", "Ért.cím"}, {"HSZ", "Házszám"},
        {"EM", "Emelet"}, {"AJTO", "Ajtó"}, {"ALBSZAM", "Alb.szám"}, {"HRSZ", "hrsz"},
        {"ALKID", "ALKID"}};
    QStringList order;
    for (const auto& [field, title] : columns) {
        qryKereso->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(title));
        order << QString::fromLatin1(field);
    }
    qryKereso->setColumnOrder(order);
    for (const char* hidden : {"LAKO_ID", "ALB_ID", "DIJFIZETO", "MEGJELENITENDO"})
        qryKereso->setVisible(QString::fromLatin1(hidden), false);

    Grid = new TMTDBGrid(this);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->setMTOptions(mtCheck);
    Grid->setDataset(qryKereso);

    BitBtn1 = new QPushButton(QStringLiteral("Keress!"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Beállítások törlése"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Vissza"), this);
    // With auto-default off, a focused button does not become the default, so Enter is left to
    // SearchDialogKeys.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(Grid, 1);
    lay->addLayout(buttons);
    resize(465, 360);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmLakoker::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmLakoker::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmLakoker::BitBtn3Click);
    // The result list keeps its arrow keys: they choose the row to return.
    new SearchDialogKeys(this, BitBtn3, true);
    // Zeros the three ids, so a dialog closed before any search returns nothing.
    FormCreate();
}

TfrmLakoker::~TfrmLakoker() = default;

QList<QLineEdit*> TfrmLakoker::edits() const
{
    // This order, not the numbering of the edits, is the order of the texts passed to
    // LakoKeres::sql; Edit9 comes second.
    return {Edit1, Edit9, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
}

void TfrmLakoker::FormCreate()
{
    AlbId = 0;
    LakoId = 0;
    AlkId = 0;
}

void TfrmLakoker::BitBtn1Click()
{
    // The dataset is closed before its SQL is replaced. If the open fails, tryDb reports it and
    // the dataset stays closed, so Vissza returns zeros.
    qryKereso->close();
    QStringList texts;
    for (QLineEdit* e : edits())
        texts << e->text();
    QVariantList binds;
    const QString sql = LakoKeres::sql(AktThazId, texts, &binds);
    qryKereso->setSql(sql, binds);
    tryDb(this, [&] { qryKereso->open(); });
}

void TfrmLakoker::BitBtn2Click()
{
    for (QLineEdit* e : edits())
        e->clear();
    // Closing the result also means Vissza returns zeros until the next search.
    qryKereso->close();
}

void TfrmLakoker::BitBtn3Click()
{
    // The ids come from the grid's current row.
    if (qryKereso->isOpen() && !qryKereso->isEmpty()) {
        AlbId = qryKereso->value(QStringLiteral("ALB_ID")).toInt();
        LakoId = qryKereso->value(QStringLiteral("LAKO_ID")).toInt();
        AlkId = qryKereso->value(QStringLiteral("ALKID")).toInt();
    } else {
        AlbId = 0;
        LakoId = 0;
        AlkId = 0;
    }
    accept();
}
