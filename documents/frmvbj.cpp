/*
 * Adds or shows one title of a title voucher. The user picks a title from KJogcim and enters an
 * amount and a text. OKbtnClick then has Vegyes::titleItems create that title's items under the
 * current head of Vef and re-reads Vet, Vef and Vj, the last located on the chosen title. The
 * head's date and number are only shown. KJogcim is opened in the constructor, where tryDb reports
 * any failure and the dialog is still built.
 */
#include "documents/frmvbj.h"

#include "cashbank/bnkdialogs.h"
#include "core/controls/dialogkeys.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "documents/vegyes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Text shown for reference only: read-only and never focused.
QLineEdit* shownText(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TFrmVBJ::TFrmVBJ(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vegyes bizonylat tétel karbantartás"));
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    Vbdat = shownText(p);
    form->addRow(QStringLiteral("Bizonylat dátuma:"), Vbdat);
    ParentId = shownText(p);
    form->addRow(QStringLiteral("Bizonylat száma:"), ParentId);
    JogcimId = new DbLookupCombo(p);
    JogcimId->setMinimumWidth(300);
    form->addRow(QStringLiteral("Jogcím*:"), JogcimId);
    Ft = new TNumEdit(p);
    Ft->setEditType(etFloat);
    Ft->Decimals = 2;
    Ft->SetValue(0);
    form->addRow(QStringLiteral("Összeg*:"), Ft);
    Megj = new QLineEdit(p);
    Megj->setMaxLength(100);
    form->addRow(QStringLiteral("Közlemény"), Megj);
    form->addRow(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), p));
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    KJogcim = new Dataset(this);
    KJogcim->setKeyField(QStringLiteral("ID"));
    tryDb(this, [&] {
        Vegyes::openVoucherTitles(*KJogcim);
        KJogcim->setSort(QStringLiteral("JOGNEV"));
    });
    JogcimId->setListSource(KJogcim, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    connect(OKbtn, &QPushButton::clicked, this, &TFrmVBJ::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmVBJ::CancelbtnClick);
    new DialogKeys(this, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(JogcimId, [this] { return JogcimIdExit(); });
    m_exits->watch(Ft, [this] { return FtExit(); });
}

TFrmVBJ::~TFrmVBJ() = default;

// Fill needs Vef standing on a head and, for an existing title, Vj standing on it; Vet may be
// null.
void TFrmVBJ::Fill(bool isNew)
{
    Vbdat->setText(Vef->value(QStringLiteral("VBDAT")).toDate().toString(QStringLiteral("yyyy.MM.dd")));
    ParentId->setText(Vef->value(QStringLiteral("ID")).toString());
    if (isNew) {
        EditMode = 1;
        JogcimId->setKeyValue(QVariant());
        Ft->SetValue(0);
        Megj->clear();
    } else {
        EditMode = 2;
        JogcimId->setKeyValue(Vj->value(QStringLiteral("JOGCIMID")));
        Ft->SetValue(Vj->value(QStringLiteral("FT")).toDouble());
        Megj->setText(Vet ? Vet->value(QStringLiteral("MEGJ")).toString() : QString());
    }
    JogcimId->setFocus();
}

void TFrmVBJ::ViewOnly()
{
    BnkDialogs::viewOnly(p, OKbtn, Cancelbtn);
}

bool TFrmVBJ::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

bool TFrmVBJ::JogcimIdExit()
{
    const QString r = Vegyes::checkTitle(JogcimId->keyValue());
    if (!r.isEmpty())
        return refuse(JogcimId, r);
    // An empty text is filled from the title's NEV, cut to the 100 characters Megj accepts and
    // trimmed; typed text is kept, and an unknown key leaves it empty.
    if (Megj->text().isEmpty()) {
        const int row = KJogcim->findRow(QStringLiteral("ID"), JogcimId->keyValue());
        if (row >= 0)
            Megj->setText(KJogcim->value(row, QStringLiteral("NEV")).toString().left(100).trimmed());
    }
    return true;
}

bool TFrmVBJ::FtExit()
{
    const QString r = Vegyes::checkTitleAmount(Ft->Value());
    return r.isEmpty() ? true : refuse(Ft, r);
}

void TFrmVBJ::OKbtnClick()
{
    m_exits->cancel();
    // A refused check keeps the dialog and what was typed for a correction.
    if (!JogcimIdExit() || !FtExit())
        return;
    // The head and title are taken before the save because the re-reads below move the rows.
    const int head = Vef->value(QStringLiteral("ID")).toInt();
    const int jc = JogcimId->keyValue().toInt();
    // The server's refusal: the input stays for another try.
    if (!tryDb(this, [&] {
            Vegyes::titleItems(Vef->value(QStringLiteral("THAZID")).toInt(),
                               Vef->value(QStringLiteral("EV")).toInt(), head, AktFkvTipus, jc,
                               Ft->Value(), Megj->text());
        }))
        return;
    // Vet is re-read without a target, then Vef on the head and Vj on the saved title.
    if (Vet)
        BnkDialogs::reRead(this, Vet, QString(), QVariant());
    BnkDialogs::reRead(this, Vef, QStringLiteral("ID"), head);
    if (Vj)
        BnkDialogs::reRead(this, Vj, QStringLiteral("JOGCIMID"), jc);
    EditMode = 0;
    accept();
}

void TFrmVBJ::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

// Escape and window close take the Cancel path, so field checks stop and EditMode resets.
void TFrmVBJ::reject()
{
    CancelbtnClick();
}
