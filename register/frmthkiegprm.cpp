/*
 * Builds a listing of supplementary answers for the current condominium (AktThazId) and unit
 * AlbId, optionally narrowed to one question and a text fragment, opens it into qSel, and either
 * exports it to a spreadsheet or prints it with the condominium's address heading. The question
 * list qTips is opened in the constructor and closed in done(), so it stays open while the dialog
 * is up.
 */
#include "register/frmthkiegprm.h"

#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "register/repthkieg.h"
#include "register/thazkieg.h"
#include "reports/reportframe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTHKiegprm::TfrmTHKiegprm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kiegészíő adatok listája"));
    setModal(true);
    qTips = new Dataset(this);
    qSel = new Dataset(this);

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(50);
    tips = new DbLookupCombo(this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    BitBtn2->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Adatrészlet"), Edit1);
    form->addRow(QStringLiteral("Adat típusa"), tips);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(420, 140);

    tryDb(this, [&] { ThazKieg::openQuestions(*qTips); });
    tips->setListSource(qTips, QStringLiteral("TIPS_ID"), QStringLiteral("TIPUSNEV"));
    // Starts with no question chosen, so OK passes question id 0 unless the user picks one.
    tips->setKeyValue(QVariant());

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmTHKiegprm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmTHKiegprm::BitBtn2Click);
}

TfrmTHKiegprm::~TfrmTHKiegprm() = default;

void TfrmTHKiegprm::BitBtn1Click()
{
    // 0 stands for no question chosen.
    const int tid = tips->hasValue() ? tips->keyValue().toInt() : 0;
    const ThazKieg::Selection s
        = ThazKieg::selection(AktThazId, AlbId, tid, tips->currentText(), Edit1->text());
    // If the selection fails to open, nothing is exported or printed and the dialog stays open.
    if (!tryDb(this, [&] { ThazKieg::openSelection(*qSel, s); }))
        return;
    // The dialog is never closed here, so after either the export or the print the user can run
    // another selection.
    if (ReportFrame::askExcel(this)) {
        ReportFrame::excelExport(this, *qSel, QStringLiteral("Kiegészítő adatok"), true, s.title);
        return;
    }
    TrepTHKieg r(qSel);
    const QStringList c = ReportFrame::condominiumAddress();
    r.Haz->setText(c.value(0));
    r.Varos->setText(c.value(1));
    r.Cim->setText(c.value(2));
    // The unit and owner lines are hidden for the condominium's own answers.
    const bool unit = AlbId > 0;
    r.QRLabel4->setText(UnitLine);
    r.QRLabel5->setText(OwnerLine);
    r.QRLabel4->setVisible(unit);
    r.QRLabel5->setVisible(unit);
    ReportFrame::printSequence(r, this);
}

void TfrmTHKiegprm::BitBtn2Click()
{
    reject();
}

void TfrmTHKiegprm::done(int r)
{
    // Closes the question list opened in the constructor, whichever way the dialog ends.
    qTips->close();
    QDialog::done(r);
}
