/*
 * Puts the cost-centre lookup and its "..." button in one row. The button opens the cost-centre
 * window through the menu's command table and then re-reads the list. The Dataset is a child of
 * the KtghChoice object, so it lives as long as the choice does. open and close touch only that
 * list.
 */
#include "masterdata/ktghchoice.h"

#include "core/commands.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/jog.h"
#include "masterdata/costcentres.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace
{

// The cost centres' menu item: its opener gives the window the current condominium.
const char* const kKtghItem = "Kltsghelyek1";
// The right that jogOk checks to decide whether the "..." button is shown.
constexpr int kKtghRight = 251;

} // namespace

QWidget* withDotsButton(QWidget* control, QToolButton** button, QWidget* panel)
{
    auto* row = new QWidget(panel);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    control->setParent(row);
    // Stretch factor 1 gives the control all the spare width, while the button keeps its own size.
    // NoFocus below keeps the button out of the tab order.
    lay->addWidget(control, 1);
    *button = new QToolButton(row);
    (*button)->setText(QStringLiteral("..."));
    (*button)->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(*button);
    // Giving the row the focus moves it on to the control, so the row can stand in a form like the
    // bare control.
    row->setFocusProxy(control);
    return row;
}

KtghChoice::KtghChoice(QWidget* panel, int thazId) : QObject(panel)
{
    ktgh = new Dataset(this);
    CostCentres::setList(ktgh, thazId);
    ktgh->setKeyField(QStringLiteral("ID"));
    Koltseghely = new DbLookupCombo(panel);
    m_row = withDotsButton(Koltseghely, &ktgbtn, panel);
    // When jogOk refuses, the button is hidden rather than disabled.
    ktgbtn->setVisible(jogOk(kKtghRight, panel));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    connect(ktgbtn, &QToolButton::clicked, this, &KtghChoice::ktgbtnClick);
}

void KtghChoice::open()
{
    ktgh->open();
}

void KtghChoice::close()
{
    ktgh->close();
}

void KtghChoice::ktgbtnClick()
{
    const QString item = QString::fromLatin1(kKtghItem);
    const Command* cmd = CommandTable::find(item);
    if (cmd && CommandTable::hasOpener(item))
        CommandTable::opener(item)(CommandContext(ktgbtn->window(), *cmd));
    // The list is closed and opened again even when the command or its opener is not found.
    ktgh->close();
    ktgh->open();
}
