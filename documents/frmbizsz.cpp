/*
 * Edits one document-number range, the current row of dm->Bizs. Fill copies the row into the
 * controls and decides which edits may change. ExitChecks runs firstidExit and lastidExit as those
 * edits are left. OKbtnClick first flushes any pending check, then posts the three numbers through
 * dm->BizsPost for the row Fill remembered, and closes only if the post is not refused. Fill must
 * run before the dialog is shown, since the row and the range's kind come from it.
 */
#include "documents/frmbizsz.h"

#include "core/controls/closeask.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/bizsz.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBizsz::TFrmBizsz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tárgyidőszak bizonylatszám intervallumai"));
    Ev = new DbLookupCombo(this);
    Ev->setListSource(dm->Years, QStringLiteral("EV"), QStringLiteral("EV"));
    // The year and condominium only show whom the range belongs to; they cannot be changed here.
    Ev->setEnabled(false);
    Thid = new DbLookupCombo(this);
    Thid->setListSource(dm->Tbl, QStringLiteral("ID"), QStringLiteral("LISTAS"));
    Thid->setEnabled(false);
    Thid->setMinimumWidth(300);
    Bizlbl = new QLabel(this);
    QFont bold = Bizlbl->font();
    bold.setBold(true);
    Bizlbl->setFont(bold);
    // Every number edit takes whole numbers of at most 10 characters.
    auto numberEdit = [this] {
        auto* e = new TNumEdit(this);
        e->setEditType(etInteger);
        e->setMaxLength(10);
        return e;
    };
    firstid = numberEdit();
    lastid = numberEdit();
    currentid = numberEdit();
    // The current number is never typed; it follows the first number in firstidExit.
    currentid->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tárgyidőszak:"), Ev);
    form->addRow(QStringLiteral("Társasház:"), Thid);
    form->addRow(Bizlbl);
    form->addRow(QStringLiteral("Kezdete:"), firstid);
    form->addRow(QStringLiteral("Vége:"), lastid);
    form->addRow(QStringLiteral("Aktuális:"), currentid);

    OKbtn = new QPushButton(QStringLiteral("Elfogad"), this);
    Cancelbtn = new QPushButton(QStringLiteral("Mégsem"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);

    connect(OKbtn, &QPushButton::clicked, this, &TFrmBizsz::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmBizsz::CancelbtnClick);
    CloseAsk::forDialog(this, OKbtn, Cancelbtn);
    m_checks = new ExitChecks(this, Cancelbtn);
    m_checks->watch(firstid, [this] { return firstidExit(); });
    m_checks->watch(lastid, [this] { return lastidExit(); });
}

void TFrmBizsz::Fill()
{
    Dataset* b = dm->Bizs;
    // Kept so that OKbtnClick posts back to the row that was loaded.
    m_row = b->currentRow();
    m_tipus = b->value(QStringLiteral("TIPUS")).toString();
    const int ev = b->value(QStringLiteral("EV")).toInt();
    const qint64 first = b->value(QStringLiteral("FIRSTID")).toLongLong();
    const qint64 current = b->value(QStringLiteral("CURRENTID")).toLongLong();
    Bizlbl->setText(b->value(QStringLiteral("DESC")).toString());
    Ev->setKeyValue(ev);
    Thid->setKeyValue(b->value(QStringLiteral("THAZID")));
    firstid->SetValue(double(first));
    lastid->SetValue(b->value(QStringLiteral("LASTID")).toDouble());
    currentid->SetValue(double(current));
    // With this, firstidExit resets the current number only when the first number really changed.
    m_firstSeen = first;
    // Whether each bound may be edited follows the Bizsz rules, given the range's year and the
    // working date's year. The enabled state of lastid also decides later whether OK posts
    // anything.
    const int today = WorkDate::today().year();
    firstid->setEnabled(Bizsz::firstEditable(first, current, ev, today));
    lastid->setEnabled(Bizsz::lastEditable(ev, today));
}

qint64 TFrmBizsz::number(const TNumEdit* e) const
{
    return e->wholeValue();
}

bool TFrmBizsz::refuse(TNumEdit* field, const QString& text)
{
    Dialogs::error(this, text);
    m_checks->refocus(field);
    return false;
}

bool TFrmBizsz::firstidExit()
{
    const qint64 first = number(firstid);
    // An empty text means the value is accepted.
    const QString refusal = Bizsz::firstIdCheck(m_tipus, first);
    if (!refusal.isEmpty())
        return refuse(firstid, refusal);
    // A range whose first number changes starts again at it.
    if (first != m_firstSeen)
        currentid->SetValue(double(first));
    m_firstSeen = first;
    return true;
}

bool TFrmBizsz::lastidExit()
{
    const QString refusal =
        Bizsz::lastIdCheck(m_tipus, number(firstid), number(lastid), number(currentid));
    // Returns true when there is no refusal. Otherwise refuse shows the text, puts the focus back
    // and returns false.
    return refusal.isEmpty() || refuse(lastid, refusal);
}

void TFrmBizsz::OKbtnClick()
{
    // A field left towards this button is checked first.
    if (!m_checks->flush())
        return;
    // A range of a past year is shown only.
    if (lastid->isEnabled()) {
        try {
            dm->BizsPost(m_row, number(firstid), number(lastid), number(currentid));
        } catch (const BizsRefused& e) {
            // A refused post leaves the dialog open with what was typed.
            Dialogs::error(this, e.text());
            return;
        } catch (const DbError& e) {
            showDbError(this, e);
            return;
        }
    }
    accept();
}

void TFrmBizsz::CancelbtnClick()
{
    // Pending exit checks are dropped, so closing does not raise a refusal for a half-typed field.
    m_checks->cancel();
    reject();
}

void TFrmBizsz::keyPressEvent(QKeyEvent* e)
{
    // Escape goes through CancelbtnClick so the checks are dropped just as with the button; the
    // plain QDialog handling would reject without that.
    if (e->key() == Qt::Key_Escape) {
        CancelbtnClick();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
