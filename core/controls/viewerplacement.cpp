#include "core/controls/viewerplacement.h"

#include "core/appdirs.h"
#include "core/dialogs.h"
#include "platform/settings/inifile.h"

#include <QSettings>
#include <QWidget>

namespace ViewerPlacement
{

QString section(const QWidget* grid, const QString& viewerName)
{
    const QString window = grid && grid->window() ? grid->window()->objectName() : QString();
    return window + QLatin1Char('_') + (grid ? grid->objectName() : QString()) + QLatin1Char('_') +
           viewerName;
}

void restore(QWidget* viewer, const QString& section)
{
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    ini.beginGroup(section);
    const int state = ini.value(QStringLiteral("State"), 0).toInt();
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

void save(QWidget* viewer, const QString& section)
{
    const QString path = AppDirs::iniPath();
    const bool written = IniFile::update(path, [&](QSettings& ini) {
        ini.beginGroup(section);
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
    if (!written)
        Dialogs::error(viewer, QStringLiteral("A(z) %1 fájl nem írható.").arg(path));
}

} // namespace ViewerPlacement
