/*
 * Lists one condominium's cost centres by name, with each ID kept as the item data, and treats
 * "nothing chosen" as "every cost centre". The initial fill happens before choiceChanged is
 * connected, so loading the list emits no signal.
 */
#include "reports/ktghcombo.h"

#include "core/dberror.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QKeyEvent>

KtghCombo::KtghCombo(QWidget* parent, int thazId) : QComboBox(parent)
{
    tryDb(parent, [&] {
        const RowSet rs = Session::conn().select(
            QStringLiteral("Select ID, NEV from Ktgh Where Thaz_id = ? Order By Nev"), {thazId});
        for (int r = 0; r < rs.size(); ++r)
            addItem(rs.value(r, QStringLiteral("NEV")).toString(),
                    rs.value(r, QStringLiteral("ID")));
    });
    // The combo starts with no choice, meaning every cost centre.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &KtghCombo::choiceChanged);
}

int KtghCombo::ktghId() const
{
    return currentIndex() >= 0 ? currentData().toInt() : 0;
}

QString KtghCombo::ktghName() const
{
    return currentIndex() >= 0 ? currentText() : QString();
}

void KtghCombo::setKtghId(int id)
{
    // findData gives -1 for an ID not in the list, so an unknown ID clears the choice just like 0
    // does.
    setCurrentIndex(id > 0 ? findData(id) : -1);
}

void KtghCombo::keyPressEvent(QKeyEvent* e)
{
    // Delete or Backspace without Alt clears the choice, which emits choiceChanged through
    // currentIndexChanged; all other keys keep the normal combo behaviour.
    if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) &&
        !(e->modifiers() & Qt::AltModifier)) {
        setCurrentIndex(-1);
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}
