#pragma once

#include <QString>

class QWidget;

// Window placement of the grid's viewers in zembolite.ini: a section per window, grid and
// viewer ("frmTHaz_Grid_frmMemo") with State (0 normal, 1 minimized, 2 maximized) and, for
// the normal state, Left, Top, Height and Width.
namespace ViewerPlacement
{

QString section(const QWidget* grid, const QString& viewerName);
void restore(QWidget* viewer, const QString& section);
// A failure is shown in an error box; the caller closes the viewer anyway.
void save(QWidget* viewer, const QString& section);

} // namespace ViewerPlacement
