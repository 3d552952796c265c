/*
 * Builds the text-only tool buttons of the list windows and the four navigation buttons of one
 * list, whose clicks call the dataset's first, prior, next and last. follow() then enables each
 * pair from the dataset's current row, so a window that calls it after the dataset moves keeps the
 * buttons in step.
 */
#include "core/controls/navbuttons.h"

#include "core/dataset.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace NavButtons
{

QToolButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QList<QToolButton*> navigation(QWidget* parent, QHBoxLayout* bar, Dataset* ds)
{
    const char* const hints[] = {"Első tétel", "Előző tétel", "Következő tétel", "Utolsó tétel"};
    const char* const marks[] = {"|<", "<", ">", ">|"};
    QList<QToolButton*> out;
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = button(parent, QString(), QString::fromLatin1(marks[i]));
        b->setToolTip(QString::fromUtf8(hints[i]));
        bar->addWidget(b);
        out << b;
    }
    // The dataset is the context object, so each connection is dropped when the dataset is
    // destroyed.
    QObject::connect(out[0], &QToolButton::clicked, ds, [ds] { ds->first(); });
    QObject::connect(out[1], &QToolButton::clicked, ds, [ds] { ds->prior(); });
    QObject::connect(out[2], &QToolButton::clicked, ds, [ds] { ds->next(); });
    QObject::connect(out[3], &QToolButton::clicked, ds, [ds] { ds->last(); });
    return out;
}

void follow(const QList<QToolButton*>& nav, const Dataset* ds)
{
    // A closed or empty list counts as being at both ends, so all four go off. E.g. with 5 rows,
    // row 4 disables next and last, and row 0 disables first and prior.
    const bool open = ds->isOpen() && !ds->isEmpty();
    const bool atStart = !open || ds->currentRow() <= 0;
    const bool atEnd = !open || ds->currentRow() >= ds->rowCount() - 1;
    nav[0]->setEnabled(!atStart);
    nav[1]->setEnabled(!atStart);
    nav[2]->setEnabled(!atEnd);
    nav[3]->setEnabled(!atEnd);
}

} // namespace NavButtons
