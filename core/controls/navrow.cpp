/*
 * Builds a row of four icon buttons, written into the caller's array, that step a dataset to its
 * first, prior, next or last row. A table of member-function pointers is matched index by index to
 * the media icons.
 */
#include "core/controls/navrow.h"

#include "core/dataset.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

QHBoxLayout* navRow(QToolButton* (&nav)[4], Dataset* ds, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    const QStyle::StandardPixmap icons[4] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward};
    void (Dataset::*moves[4])() = {&Dataset::first, &Dataset::prior, &Dataset::next,
                                   &Dataset::last};
    for (int i = 0; i < 4; ++i) {
        nav[i] = new QToolButton(parent);
        nav[i]->setIcon(parent->style()->standardIcon(icons[i]));
        auto move = moves[i];
        QObject::connect(nav[i], &QToolButton::clicked, ds, [ds, move] { (ds->*move)(); });
        row->addWidget(nav[i]);
    }
    return row;
}
