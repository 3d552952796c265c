/*
 * Reads a zip into an ordered list of named parts with QuaZip, lets parts be read, replaced or
 * added by name, and writes them back through a temporary file. Errors are kept as a message in
 * m_error, which save can set although it is const.
 */
#include "platform/doc/package.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace doc
{

bool Package::open(const QString& path)
{
    // Cleared first, so a failed open leaves only the parts read before the failure.
    m_parts.clear();
    m_error.clear();
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        m_error = QStringLiteral("A fájl nem nyitható meg: %1").arg(path);
        return false;
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::ReadOnly)) {
            m_error =
                QStringLiteral("A fájl része nem olvasható: %1").arg(zip.getCurrentFileName());
            return false;
        }
        m_parts.push_back({zip.getCurrentFileName(), f.readAll()});
    }
    // The entry loop also stops on a read error; only the end-of-list code counts as a clean
    // finish.
    if (zip.getZipError() != UNZ_OK && zip.getZipError() != UNZ_END_OF_LIST_OF_FILE) {
        m_error = QStringLiteral("Sérült fájl: %1").arg(path);
        return false;
    }
    return true;
}

bool Package::save(const QString& path) const
{
    m_error.clear();
    // Written beside the target first, so a failure leaves an existing file untouched.
    const QString tmp = path + QStringLiteral(".part");
    {
        QuaZip zip(tmp);
        if (!zip.open(QuaZip::mdCreate)) {
            m_error = QStringLiteral("A fájl nem írható: %1").arg(path);
            return false;
        }
        for (const Part& p : m_parts) {
            QuaZipFile f(&zip);
            if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name)) ||
                f.write(p.data) != p.data.size()) {
                m_error = QStringLiteral("A fájl nem írható: %1").arg(path);
                // The first failing part stops the loop; the zip is still closed before the
                // temporary file is removed.
                break;
            }
            f.close();
        }
        zip.close();
        if (m_error.isEmpty() && zip.getZipError() != ZIP_OK)
            m_error = QStringLiteral("A fájl nem írható: %1").arg(path);
    }
    if (!m_error.isEmpty()) {
        QFile::remove(tmp);
        return false;
    }
    // The file it replaces keeps who may read it (a letter made owner-only stays so).
    const bool replacing = QFileInfo::exists(path);
    if (replacing)
        QFile::setPermissions(tmp, QFile::permissions(path));
    // QFile::rename does not overwrite, so the old file is removed first; if removal fails, the
    // temporary file goes and the old one stays.
    if (replacing && !QFile::remove(path)) {
        QFile::remove(tmp);
        m_error = QStringLiteral("A fájl nem írható felül: %1").arg(path);
        return false;
    }
    if (!QFile::rename(tmp, path)) {
        m_error = QStringLiteral("A fájl nem írható: %1").arg(path);
        return false;
    }
    return true;
}

QStringList Package::partNames() const
{
    QStringList out;
    for (const Part& p : m_parts)
        out << p.name;
    return out;
}

int Package::indexOf(const QString& name) const
{
    // Linear and first match: with two parts of one name, part and setPart see the first.
    for (int i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].name == name)
            return i;
    return -1;
}

QByteArray Package::part(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QByteArray() : m_parts[i].data;
}

void Package::setPart(const QString& name, const QByteArray& data)
{
    const int i = indexOf(name);
    if (i < 0)
        m_parts.push_back({name, data});
    else
        m_parts[i].data = data;
}

} // namespace doc
