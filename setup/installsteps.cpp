/*
 * Carries out the installation steps that the wizard only triggers. Installer::items turns each
 * non-blank line of the media's lista.txt into an Item. refusal and spaceRefusal check running
 * processes and disk space, and run copies the items, reporting through the caller's Ui callbacks.
 * After a complete copy, writeIni adds the missing keys to zembolite.ini and writeLauncher writes
 * desktop entries. run collects a line per step in its Result for summaryText. The ini merge keeps
 * every existing byte: it edits the raw text and then proves the result parses to the old values
 * plus the new ones before replacing the file.
 */
#include "setup/installsteps.h"

#include "core/fbenv.h"
#include "core/ownprocesses.h"
#include "core/startconfig.h"
#include "platform/cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace Setup {

namespace {

// The 21st section header stops parsing, so later text is ignored.
constexpr int kMaxSections = 20;

QString withSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// A value of a .desktop file: backslashes and line breaks escaped.
QString desktopString(QString s)
{
    // Backslash goes first, so the backslashes added by the later replacements are not doubled
    // again.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

// One argument of an Exec line: quoted, with the characters the quoting reserves escaped.
QString execArgument(QString s)
{
    // Doubling '%' keeps the path from being read as a field code; the caller escapes the quoted
    // result again as a string value, so one backslash in a path ends up as four.
    QString out;
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

// Lines before the first header are dropped, and the header lines themselves are discarded. For
// example "x\n[a]\nb\n[c]\n" gives the two sections "b\n" and an empty one.
QStringList memoSections(const QString& text)
{
    QStringList sections;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the file's final line break
    // CRLF files are handled line by line: the split on '\n' leaves a '\r' that is chopped here.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            if (sections.size() == kMaxSections)
                break;
            sections << QString();
            continue;
        }
        if (!sections.isEmpty())
            sections.last() += line + QLatin1Char('\n');
    }
    return sections;
}

// value() yields an empty string for missing indices, so a memo with fewer than five sections
// still gives a (shorter) welcome.
QString welcomeText(const QStringList& sections)
{
    return sections.value(2) + sections.value(3) + sections.value(4);
}

// Tries UTF-8 first and falls back to Cp1250::decode only when the bytes are not valid UTF-8;
// false means only an open or read error.
bool readMediaText(const QString& path, QString* text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        s = Cp1250::decode(bytes);
    *text = s;
    return true;
}

QString enginePackages()
{
    return QStringLiteral("firebird3.0-server-core firebird3.0-utils libfbclient2 "
                          "libqt6sql6-ibase");
}

namespace {
// Function-local static holding the override set by setEngineProbe; while empty, engineInstalled
// asks installedEngineRoot.
std::function<bool()>& engineProbe()
{
    static std::function<bool()> probe;
    return probe;
}
} // namespace

void setEngineProbe(std::function<bool()> probe)
{
    engineProbe() = std::move(probe);
}

bool engineInstalled()
{
    if (engineProbe())
        return engineProbe()();
    return !installedEngineRoot().isEmpty();
}

QString targetFolderFor(const QString& chosen)
{
    return withSlash(chosen) + QStringLiteral("Zembolite/");
}

// An empty string means accepted. The checks run in order: unreadable, no free bytes (even when
// nothing is needed), then too little, e.g. 5 free bytes against 8 needed refuses.
QString freeSpaceRefusal(bool readable, qint64 bytesFree, qint64 needed)
{
    if (!readable)
        return QStringLiteral(
            "A kiválasztott lemezre nem lehet telepíteni. Kérem, válasszon másik lemezt.");
    if (bytesFree <= 0)
        return QStringLiteral("A kiválasztott lemezre nem lehet telepíteni. Válasszon másik "
                              "lemezt.");
    if (bytesFree < needed)
        return QStringLiteral("A kiválasztott lemezen nincs elegendő hely a program "
                              "telepítésére. Válasszon másik lemezt.");
    return {};
}

// Walks up to the nearest existing folder so a target not yet created is measured on its disk,
// e.g. /home/u/new/x/ is measured at /home/u. Returns -1 when no usable volume is found, which
// spaceRefusal turns into the unreadable refusal.
qint64 freeBytesFor(const QString& folder)
{
    QString dir = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo(dir).isDir() && dir != QDir::rootPath())
        dir = QFileInfo(dir).absolutePath();
    const QStorageInfo st(dir);
    if (!st.isValid() || !st.isReady() || st.bytesTotal() <= 0)
        return -1;
    return st.bytesAvailable();
}

QStringList processesUsing(const QString& targetDir)
{
    const QFileInfo fi(targetDir);
    // An existing folder is resolved through symlinks so it compares with the resolved paths of
    // processes; a missing one is only cleaned.
    const QString t = fi.exists() ? fi.canonicalFilePath() : QDir::cleanPath(fi.absoluteFilePath());
    const QString program = t + QStringLiteral("/zembolite");
    const QString data = t + QStringLiteral("/data/");
    QStringList out;
    for (const OwnProcesses::Process& p : OwnProcesses::list()) {
        // A process counts when its executable is the installed program, or when it has any file
        // open under the target's data folder.
        bool uses = p.exe == program;
        if (!uses)
            for (const QString& f : OwnProcesses::openFiles(p.pid))
                if (f.startsWith(data)) {
                    uses = true;
                    break;
                }
        if (uses)
            out << QStringLiteral("%1 (%2)").arg(p.name).arg(p.pid);
    }
    return out;
}

QStringList listaLines(const QString& text)
{
    QStringList out;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Returns an empty string to reject a line: absolute, home-relative, drive-letter paths and any
// ".." component. Backslashes are turned into slashes first, so "data\db" becomes "data/db" and
// "..\x" is caught as "../x".
QString safeEntry(const QString& line)
{
    QString p = line.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('~'))
        || (p.size() >= 2 && p.at(1) == QLatin1Char(':')))
        return {};
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String(".."))
            return {};
    return p;
}

// Reports every failure through ui.error and returns false, leaving the caller to ask whether to
// continue.
bool copyFile(const QString& source, const QString& target, const Ui& ui)
{
    if (!QFileInfo(source).isFile()) {
        ui.error(QStringLiteral("A Zembolite Telepítő Varázsló nem találja a ") + source
                 + QStringLiteral(" forrásfájlt!"));
        return false;
    }
    const QString folder = QFileInfo(target).absolutePath();
    QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) {
        ui.error(QStringLiteral("A Zembolite Telepítő Varázsló nem tudta létrehozni a ") + folder
                 + QStringLiteral(" célkönyvtárat!"));
        return false;
    }
    // An existing target is made owner-writable and removed first, because the copy does not
    // overwrite an existing file.
    if (QFileInfo::exists(target)) {
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        QFile::remove(target);
    }
    if (!QFile::copy(source, target)) {
        ui.error(source + QStringLiteral(" másoláshiba!"));
        return false;
    }
    // The copy inherits the source's permissions, so read and write bits are added to keep
    // installed files usable.
    if (!QFileInfo::exists(target)
        || !QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner
                                              | QFile::WriteOwner | QFile::ReadUser
                                              | QFile::WriteUser)) {
        ui.error(QStringLiteral("A telepítő átmásolta a ") + target
                 + QStringLiteral(" állományt, de az nem elérhető!"));
        return false;
    }
    return true;
}

namespace {

// What the program needs in zembolite.ini, in the order a new file lists it.
struct IniKey
{
    const char* section;
    const char* key;
};
// Section/key pairs written by writeIni; the order here is also the order of the inserted lines.
constexpr IniKey kIniKeys[] = {{"DATA", "DBROOT"},      {"DATA", "DBSAVPATH"},
                               {"DATA", "savepathday"}, {"DATA", "savepathweek"},
                               {"DATA", "savepathmonth"}, {"LOG", "LEVEL"}};

QString iniName(const IniKey& k)
{
    return QLatin1String(k.section) + QLatin1Char('/') + QLatin1String(k.key);
}

// Every key of an ini file as the program reads it.
QVariantMap iniValues(const QString& path)
{
    QSettings s(path, QSettings::IniFormat);
    QVariantMap m;
    for (const QString& k : s.allKeys())
        m.insert(k, s.value(k));
    return m;
}

// A key in another letter case: the program reads only its own spelling, the office's older
// files were written by a program that read any.
QVariant anySpelling(const QVariantMap& m, const QString& name)
{
    if (m.contains(name))
        return m.value(name);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Where new keys of each section go in the file's text: the byte after the section's last
// entry (its header when it has none). False when a line is neither blank, a comment, a
// section header nor key=value.
bool insertPoints(const QByteArray& bytes, QHash<QByteArray, qsizetype>* at)
{
    qsizetype pos = 0;
    QByteArray section;
    bool continued = false; // the line before ended with the value's line continuation
    while (pos < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
        QByteArray t = bytes.mid(pos, (nl < 0 ? bytes.size() : nl) - pos).trimmed();
        // A UTF-8 byte order mark on the first line is skipped before the line is classified.
        if (pos == 0 && t.startsWith("\xEF\xBB\xBF"))
            t = t.mid(3).trimmed();
        pos = end;
        // A continuation line belongs to the entry above it, so the insert point moves past it as
        // well.
        if (continued) {
            continued = t.endsWith('\\');
            at->insert(section, end);
        } else if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) {
            continue;
        } else if (t.startsWith('[')) {
            if (!t.endsWith(']'))
                return false;
            section = t.mid(1, t.size() - 2);
            at->insert(section, end);
        } else if (t.indexOf('=') > 0) {
            continued = t.endsWith('\\');
            at->insert(section, end);
        } else {
            return false;
        }
    }
    return true;
}

// The lines "key=value" of one section as the program's own writer spells them.
bool iniLines(const QString& folder, const QString& section, const QVariantMap& values,
              QHash<QString, QByteArray>* out)
{
    const QString path = folder + QLatin1Char('/') + section + QStringLiteral(".ini");
    {
        QSettings s(path, QSettings::IniFormat);
        s.beginGroup(section);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.endGroup();
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            out->insert(QString::fromUtf8(line.left(eq)), line.trimmed());
    }
    return out->size() == values.size();
}

// QSaveFile replaces the target only on commit, so a failed or short write leaves any old file as
// it was.
bool saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

bool IniOutcome::ok() const
{
    // Kept counts as success: nothing was missing and nothing was written.
    return result == Written || result == Completed || result == Kept;
}

QString IniOutcome::line() const
{
    const QString p = QDir::toNativeSeparators(path);
    switch (result) {
    case Written:
        return QStringLiteral("Beállítások: ") + p + QStringLiteral(" kész.");
    case Kept:
        return QStringLiteral("Beállítások: a meglévő ") + p
               + QStringLiteral(" beállításait megtartotta, nem módosította.");
    case Completed:
        return QStringLiteral("Beállítások: a meglévő ") + p
               + QStringLiteral(" beállításait megtartotta, csak a hiányzókat pótolta (")
               + added.join(QStringLiteral(", ")) + QStringLiteral("); az előző változat: ")
               + p + QStringLiteral(".bak.");
    case Unparsable:
        return QStringLiteral("Beállítások: a meglévő ") + p
               + QStringLiteral(" nem értelmezhető, ezért változatlanul hagyta. Kérem, "
                                "ellenőrizze a fájlt!");
    case Unreadable:
        return QStringLiteral("Beállítások: a ") + p + QStringLiteral(" nem olvasható!");
    case Failed:
        break;
    }
    return QStringLiteral("Beállítások: a ") + p + QStringLiteral(" nem írható!");
}

// Unreadable and Unparsable outcomes leave the file untouched. Failed can occur before the backup
// is written, after it, or on the final save. A missing file is treated as empty bytes, which
// parse to no sections.
IniOutcome writeIni(const QString& target)
{
    IniOutcome out;
    out.path = withSlash(target) + QStringLiteral("zembolite.ini");
    const bool existed = QFileInfo::exists(out.path);
    QByteArray bytes;
    if (existed) {
        QFile f(out.path);
        if (!f.open(QIODevice::ReadOnly)) {
            out.result = IniOutcome::Unreadable;
            return out;
        }
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            out.result = IniOutcome::Unreadable;
            return out;
        }
    }
    // The program reads the file as UTF-8: other bytes would be guessed at, and mixed.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asText = utf8.decode(bytes);
    QHash<QByteArray, qsizetype> at;
    if (utf8.hasError() || !insertPoints(bytes, &at)) {
        out.result = IniOutcome::Unparsable;
        return out;
    }

    // A missing key gets what the program reads in its place: the same key in another letter
    // case, DBROOT for DBSAVPATH, else the installation's own value.
    const QVariantMap before = existed ? iniValues(out.path) : QVariantMap();
    // DBSAVPATH defaults to the same root as DBROOT, taken from the file in any spelling, else the
    // installation's data folder.
    QVariant root = anySpelling(before, iniName(kIniKeys[0]));
    if (!root.isValid())
        root = withSlash(target) + QStringLiteral("data/");
    const QHash<QString, QVariant> defaults = {
        {QStringLiteral("DBROOT"), root},
        {QStringLiteral("DBSAVPATH"), root},
        {QStringLiteral("savepathday"), defaultSavePath(QStringLiteral("Day"))},
        {QStringLiteral("savepathweek"), defaultSavePath(QStringLiteral("Week"))},
        {QStringLiteral("savepathmonth"), defaultSavePath(QStringLiteral("Month"))},
        {QStringLiteral("LEVEL"), QStringLiteral("0")}};
    QMap<QString, QVariantMap> missing; // section -> key -> value
    for (const IniKey& k : kIniKeys) {
        // Only an exact-spelling key counts as present; a key found in another case is copied
        // under the exact spelling, and it is still listed as added.
        if (before.contains(iniName(k)))
            continue;
        const QVariant v = anySpelling(before, iniName(k));
        missing[QLatin1String(k.section)].insert(
            QLatin1String(k.key), v.isValid() ? v : defaults.value(QLatin1String(k.key)));
        out.added << QLatin1String(k.key);
    }
    // Nothing missing: the file is reported as kept and is not rewritten, and no backup is made.
    if (missing.isEmpty()) {
        out.result = IniOutcome::Kept;
        return out;
    }

    // The new keys go in as lines of their own; everything else of the file stays as it is.
    QTemporaryDir work;
    if (!work.isValid()) {
        out.result = IniOutcome::Failed;
        return out;
    }
    // A single CRLF anywhere makes every inserted line end in CRLF.
    const QByteArray eol = bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QPair<qsizetype, QByteArray>> inserts;
    QByteArray appended;
    // QMap iterates sections in sorted order, so DATA is handled before LOG.
    for (auto s = missing.cbegin(); s != missing.cend(); ++s) {
        QHash<QString, QByteArray> lines;
        if (!iniLines(work.path(), s.key(), s.value(), &lines)) {
            out.result = IniOutcome::Failed;
            return out;
        }
        QByteArray text;
        for (const IniKey& k : kIniKeys)
            if (lines.contains(QLatin1String(k.key)) && s.key() == QLatin1String(k.section))
                text += lines.value(QLatin1String(k.key)) + eol;
        const QByteArray name = s.key().toLatin1();
        // Existing sections get their lines after their last entry; missing ones are built with a
        // header and appended, each after a separating line break.
        if (at.contains(name)) {
            inserts.append({at.value(name), text});
        } else {
            if (!bytes.isEmpty() || !appended.isEmpty())
                appended += eol;
            appended += '[' + name + ']' + eol + text;
        }
    }
    // From the end, so that the offsets before stay right; new sections after all of it.
    std::sort(inserts.begin(), inserts.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QByteArray text = bytes;
    // When anything lands at the very end, a file lacking a final newline first gets one, so the
    // old last line is not merged with a new key.
    const bool atEnd = !appended.isEmpty()
                       || (!inserts.isEmpty() && inserts.first().first == bytes.size());
    if (atEnd && !text.isEmpty() && !text.endsWith('\n'))
        text += eol; // the last line ends before anything follows it
    for (const auto& [offset, lines] : inserts)
        text.insert(offset == bytes.size() ? text.size() : offset, lines);
    text += appended;

    // The result must read as the old file did, plus the new keys: otherwise this reading of
    // the file was wrong and the file stays untouched.
    const QString check = work.path() + QStringLiteral("/ellenorzes.ini");
    if (!saveBytes(check, text)) {
        out.result = IniOutcome::Failed;
        return out;
    }
    const QVariantMap after = iniValues(check);
    // The count check catches lines the reparse would merge or split; with the value comparisons
    // it proves the edit added exactly the new keys.
    bool same = after.size() == before.size() + out.added.size();
    for (auto it = before.cbegin(); same && it != before.cend(); ++it)
        same = after.value(it.key()) == it.value();
    for (auto s = missing.cbegin(); same && s != missing.cend(); ++s)
        for (auto k = s.value().cbegin(); same && k != s.value().cend(); ++k)
            same = after.value(s.key() + QLatin1Char('/') + k.key()) == k.value();
    if (!same) {
        out.result = IniOutcome::Unparsable;
        return out;
    }

    const QString bak = out.path + QStringLiteral(".bak");
    // The copy is as private as the file it keeps.
    if (existed
        && !(saveBytes(bak, bytes) && QFile::setPermissions(bak, QFile::permissions(out.path)))) {
        out.result = IniOutcome::Failed;
        return out;
    }
    out.result = !saveBytes(out.path, text) ? IniOutcome::Failed
                 : existed                  ? IniOutcome::Completed
                                            : IniOutcome::Written;
    return out;
}

// Builds an Application entry with Exec and Path for a program, or a Link entry with a file URL
// for a document. On failure only the path is reported through error.
bool writeLauncher(const QString& path, const QString& name, const QString& file, bool exec,
                   QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString text = QStringLiteral("[Desktop Entry]\nVersion=1.0\n");
    text += QStringLiteral("Name=") + desktopString(name) + QLatin1Char('\n');
    if (exec) {
        text += QStringLiteral("Type=Application\n");
        text += QStringLiteral("Exec=") + desktopString(execArgument(file)) + QLatin1Char('\n');
        text += QStringLiteral("Path=") + desktopString(QFileInfo(file).absolutePath())
                + QLatin1Char('\n');
        text += QStringLiteral("Terminal=false\nCategories=Office;Finance;\n");
    } else {
        text += QStringLiteral("Type=Link\n");
        text += QStringLiteral("URL=")
                + desktopString(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded))
                + QLatin1Char('\n');
    }
    QFile f(path);
    // An existing read-only launcher is made owner-writable so it can be truncated and rewritten.
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        if (error)
            *error = path;
        return false;
    }
    f.close();
    // Desktops start only launchers that are executable.
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

namespace {

// The office's data folder of an installation (the program's DBROOT).
bool inDataFolder(const QString& entry)
{
    const int slash = entry.indexOf(QLatin1Char('/'));
    return slash > 0 && entry.left(slash).compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Every non-blank line yields an item; rejected lines keep an empty entry and no paths, so run can
// report them. False when lista.txt is unreadable or has no lines.
bool Installer::items(QList<Item>* out) const
{
    out->clear();
    const QString s = withSlash(setupDir);
    const QString t = withSlash(targetDir);
    QString text;
    if (!readMediaText(s + QStringLiteral("lista.txt"), &text))
        return false;
    for (const QString& line : listaLines(text)) {
        Item it;
        it.line = line;
        it.entry = safeEntry(line);
        if (!it.entry.isEmpty()) {
            it.source = s + QStringLiteral("Zembolite/") + it.entry;
            it.target = t + it.entry;
            // An existing file in the data folder is kept rather than overwritten.
            it.keep = inDataFolder(it.entry) && QFileInfo::exists(it.target);
        }
        *out << it;
    }
    return !out->isEmpty();
}

// Counts only what will be copied; kept and rejected items add nothing, and a missing source adds
// 0.
qint64 Installer::bytesToCopy(const QList<Item>& items)
{
    qint64 n = 0;
    for (const Item& it : items)
        if (!it.keep && !it.entry.isEmpty())
            n += QFileInfo(it.source).size();
    return n;
}

// Processes using the target are checked before disk space, so a program in use is reported even
// when the disk is also full.
QString Installer::refusal(const QList<Item>& items) const
{
    const QStringList users = processesUsing(targetDir);
    if (!users.isEmpty())
        return QStringLiteral("A %1 mappában telepített programot vagy az adatbázisát most "
                              "használja: %2.\nLépjen ki a Zembolite programból, majd próbálja "
                              "újra a telepítést!")
            .arg(QDir::toNativeSeparators(targetDir), users.join(QStringLiteral(", ")));
    return spaceRefusal(items);
}

QString Installer::spaceRefusal(const QList<Item>& items) const
{
    const qint64 free = freeSpace ? freeSpace(targetDir) : freeBytesFor(targetDir);
    return freeSpaceRefusal(free >= 0, free, bytesToCopy(items));
}

Installer::Result Installer::run(const Ui& ui)
{
    Result r;
    const QString t = withSlash(targetDir);
    QList<Item> list;
    if (!items(&list)) {
        ui.error(QStringLiteral("Hiba történt a lista.txt fájlműveletek során!"));
        r.lines << QStringLiteral("Programfájlok: a lista.txt nem olvasható.");
        return r;
    }
    r.listRead = true;
    // Checked again here: the program may have been started since the window asked.
    const QString no = refusal(list);
    if (!no.isEmpty()) {
        ui.error(no);
        r.refused = true;
        return r;
    }
    // Integer division spreads 100 over the items, e.g. 7 items step by 14 and reach 98; the final
    // 100 is reported only after a complete copy.
    const int step = 100 / int(list.size());
    int position = 0;
    for (const Item& it : list) {
        bool ok = false;
        // A rejected line is shown and counted as a failure, so the user is asked whether to
        // continue.
        if (it.entry.isEmpty()) {
            ui.copying(QStringLiteral("Forrás: ") + it.line, QStringLiteral("Cél: "));
            ui.error(QStringLiteral("A lista.txt ") + it.line
                     + QStringLiteral(" sora a célkönyvtáron kívüli helyet nevez meg, nem "
                                      "másolható!"));
        } else if (it.keep) {
            // The office's database: the program brings it to its version at its next start.
            r.kept << it.target;
            ok = true;
        } else {
            ui.copying(QStringLiteral("Forrás: ") + it.source,
                       QStringLiteral("Cél: ") + it.target);
            ok = copyFile(it.source, it.target, ui);
            if (ok)
                ++r.files;
        }
        // Each failure asks whether to go on; no stops the loop and sets stopped.
        if (!ok) {
            ++r.failed;
            if (!ui.yesNo(QStringLiteral("Folytatja a Zembolite szoftver telepítését?"))) {
                r.stopped = true;
                break;
            }
        }
        position += step;
        ui.progress(position);
    }
    ui.copying(QString(), QString());
    // The ini and launcher steps run only when every item succeeded and the loop was not stopped.
    r.copied = !r.stopped && r.failed == 0;
    r.lines << QStringLiteral("Programfájlok: %1 fájl átmásolva").arg(r.files)
                   + (r.failed ? QStringLiteral(", %1 nem sikerült.").arg(r.failed)
                               : QStringLiteral("."));
    for (const QString& k : r.kept)
        r.lines << QStringLiteral("Megtartva: ") + QDir::toNativeSeparators(k)
                       + QStringLiteral(" (a meglévő adatokat nem írta felül; a program a "
                                        "következő indításkor frissíti).");
    if (!r.copied)
        return r;

    const IniOutcome ini = writeIni(t);
    r.ini = ini.ok();
    r.lines << ini.line();

    // err holds the path of the last launcher that could not be written.
    QString err;
    r.launchers = true;
    QStringList made;
    const struct
    {
        QString name;
        QString file;
        bool exec;
    } links[] = {{QStringLiteral("Zembolite"), t + QStringLiteral("zembolite"), true},
                 {QStringLiteral("Zembolite-Dokumentáció"), t + QStringLiteral("Doc/manual.pdf"),
                  false}};
    QStringList places;
    if (startMenu)
        places << QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                      + QStringLiteral("/Zembolite/");
    if (desktop)
        places << QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                      + QLatin1Char('/');
    // Each link is tried in every chosen place, and one failed write clears launchers without
    // stopping the others.
    for (const QString& place : places)
        for (const auto& l : links) {
            // A launcher only for what is installed (the media may carry no manual).
            if (!QFileInfo::exists(l.file))
                continue;
            if (writeLauncher(place + l.name + QStringLiteral(".desktop"), l.name, l.file,
                              l.exec, &err))
                made << place + l.name + QStringLiteral(".desktop");
            else {
                r.launchers = false;
                r.lines << QStringLiteral("Parancsikon: a ") + err
                               + QStringLiteral(" nem írható!");
            }
        }
    if (places.isEmpty())
        r.lines << QStringLiteral("Parancsikonok: nem kért.");
    else if (r.launchers)
        r.lines << QStringLiteral("Parancsikonok: %1 elkészült.").arg(made.size());
    ui.progress(100);
    return r;
}

// Without a complete copy only the failure sentence is returned, and the collected lines are
// dropped.
QString summaryText(const Installer::Result& r)
{
    if (!r.copied)
        return QStringLiteral("A telepítés sikertelen!");
    QStringList out = r.lines;
    out << QString();
    out << (r.success() ? QStringLiteral("Sikeresen telepítette a programot!")
                        : QStringLiteral("A telepítés nem minden lépése sikerült."));
    return out.join(QLatin1Char('\n'));
}

} // namespace Setup
