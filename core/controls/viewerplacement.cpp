/*
 * Stores and restores a viewer window's placement in an INI section tied to a grid. file picks the
 * settings file and section builds the group name, both from the grid. restore reads State (1
 * minimized, 2 maximized) or else the position and size, and save writes them back through
 * IniFile::update, showing an error when the file cannot be written.
 */
#include "core/controls/viewerplacement.h"

#include "core/appdirs.h"
#include "core/controls/mtdbgrid.h"
#include "core/dialogs.h"
#include "platform/settings/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace ViewerPlacement
{

namespace
{

const TMTDBGrid* asGrid(const QWidget* grid)
{
    return qobject_cast<const TMTDBGrid*>(grid);
}

} // namespace

QString file(const QWidget* grid)
{
    const TMTDBGrid* g = asGrid(grid);
    // A TMTDBGrid names its own settings file; any other widget, or null, uses the application's
    // INI path.
    return g ? g->settingsFile() : AppDirs::iniPath();
}

QString section(const QWidget* grid, const QString& viewerName)
{
    // The grid's own section names an unnamed window or grid by its class, as its colours do.
    if (const TMTDBGrid* g = asGrid(grid))
        return g->settingsSection() + QLatin1Char('_') + viewerName;
    // Window of class QDialog without a name, grid "grid1", viewer "Kep": "QDialog_grid1_Kep"; a
    // null grid leaves both names empty, "__Kep".
    const QWidget* w = grid ? grid->window() : nullptr;
    const auto name = [](const QWidget* o) {
        if (!o)
            return QString();
        return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                         : o->objectName();
    };
    return name(w) + QLatin1Char('_') + name(grid) + QLatin1Char('_') + viewerName;
}

void restore(QWidget* viewer, const QWidget* grid, const QString& viewerName)
{
    QSettings ini(file(grid), QSettings::IniFormat);
    ini.beginGroup(section(grid, viewerName));
    // A missing State reads as 0, the normal window.
    const int state = ini.value(QStringLiteral("State"), 0).toInt();
    // A minimized or maximized viewer gets only its state; stored position and size are not read.
    if (state == 1) {
        viewer->setWindowState(Qt::WindowMinimized);
        return;
    }
    if (state == 2) {
        viewer->setWindowState(Qt::WindowMaximized);
        return;
    }
    QRect g = viewer->geometry();
    QPoint pos = viewer->pos();
    bool ok = false;
    // Each value applies only when it converts to a number, so a missing key keeps the viewer's
    // current one.
    if (const int v = ini.value(QStringLiteral("Left")).toInt(&ok); ok)
        pos.setX(v);
    if (const int v = ini.value(QStringLiteral("Top")).toInt(&ok); ok)
        pos.setY(v);
    if (const int v = ini.value(QStringLiteral("Height")).toInt(&ok); ok)
        g.setHeight(v);
    if (const int v = ini.value(QStringLiteral("Width")).toInt(&ok); ok)
        g.setWidth(v);
    viewer->move(pos);
    viewer->resize(g.size());
}

void save(QWidget* viewer, const QWidget* grid, const QString& viewerName)
{
    // Through IniFile: the settings file may be the user's zembolite.ini with their own lines.
    const QString path = file(grid);
    // Creates the folder first so a settings file in a new folder can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool written = IniFile::update(path, [&](QSettings& ini) {
        ini.beginGroup(section(grid, viewerName));
        // Only State is written for a minimized or maximized viewer, matching what restore reads
        // then.
        if (viewer->isMinimized()) {
            ini.setValue(QStringLiteral("State"), 1);
        } else if (viewer->isMaximized()) {
            ini.setValue(QStringLiteral("State"), 2);
        } else {
            ini.setValue(QStringLiteral("State"), 0);
            ini.setValue(QStringLiteral("Left"), viewer->x());
            ini.setValue(QStringLiteral("Top"), viewer->y());
            ini.setValue(QStringLiteral("Height"), viewer->height());
            ini.setValue(QStringLiteral("Width"), viewer->width());
        }
        ini.endGroup();
    });
    // A failed write is only reported; nothing is thrown and the viewer is left as it is.
    if (!written)
        Dialogs::error(viewer, QStringLiteral("A(z) %1 fájl nem írható.").arg(path));
}

} // namespace ViewerPlacement
