#pragma once

#include <QList>
#include <QString>

class Dataset;
class QHBoxLayout;
class QToolButton;
class QWidget;

// Tool-bar buttons of the list windows: named text buttons and the navigation of a list.
namespace NavButtons
{

QToolButton* button(QWidget* parent, const QString& name, const QString& caption);
// First, prior, next and last of one list ("Első tétel"...), added to the bar.
QList<QToolButton*> navigation(QWidget* parent, QHBoxLayout* bar, Dataset* ds);
// First and prior are enabled unless the list is at its beginning, next and last unless it
// is at its end.
void follow(const QList<QToolButton*>& nav, const Dataset* ds);

} // namespace NavButtons
