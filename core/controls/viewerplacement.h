#pragma once

#include <QString>

class QWidget;

// Window placement of a grid's viewers in the grid's settings file (MTIniFileName, else
// zembolite.ini): a section per window, grid and viewer ("frmTHaz_Grid_frmMemo"; an unnamed
// window or grid by its class) with State (0 normal, 1 minimized, 2 maximized) and, for the
// normal state, Left, Top, Height and Width.
namespace ViewerPlacement
{

QString file(const QWidget* grid);
QString section(const QWidget* grid, const QString& viewerName);
void restore(QWidget* viewer, const QWidget* grid, const QString& viewerName);
// A failure is shown in an error box; the caller closes the viewer anyway.
void save(QWidget* viewer, const QWidget* grid, const QString& viewerName);

} // namespace ViewerPlacement
