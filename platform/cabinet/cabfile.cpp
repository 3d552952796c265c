// GLib names a struct member "signals", which Qt defines as a keyword: GLib comes first.
#include <libgcab.h>

#include "platform/cabinet/cabfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>

// The code's text serves both as what() and as text(); detail keeps the library's message apart.
ECABFileError::ECABFileError(int code, const QString& detail)
    : std::runtime_error(codeText(code).toStdString()), m_code(code), m_text(codeText(code)),
      m_detail(detail)
{
}

QString ECABFileError::codeText(int code)
{
    switch (code) {
    case NoError:
        return QStringLiteral("No error");
    case OpenSource:
        return QStringLiteral("Failure opening file to be stored in cabinet");
    case ReadSource:
        return QStringLiteral("Failure reading file to be stored in cabinet");
    case OutOfMemory:
        return QStringLiteral("Insufficient memory in FCI");
    case TempFile:
        return QStringLiteral("Could not create a temporary file");
    case BadCompression:
        return QStringLiteral("Unknown compression type");
    case CreateCabinet:
        return QStringLiteral("Could not create cabinet file");
    case Aborted:
        return QStringLiteral("Client requested abort");
    case CompressFailed:
        return QStringLiteral("Failure compressing data");
    default:
        return QStringLiteral("Unknown error");
    }
}

TCABFile::TCABFile(QObject* parent) : QObject(parent) {}

// Example: LZX with lzxLowest gives 3 + 15 × 256 = 3843, with lzxHighest 3 + 21 × 256 = 5379; a
// value outside the enum falls through to 1.
int TCABFile::compressionValue() const
{
    switch (CompressionType) {
    case typNone:
        return 0;
    case typMSZIP:
        return 1;
    case typLZX:
        return 3 + (15 + int(LZXMemory)) * 256;
    }
    return 1;
}

QString TCABFile::storedName(const TCABFileEntry& e)
{
    // Example: Name "/data/a.db" with RelPath "db" or "db\" is stored as "db\a.db", without
    // RelPath as "a.db"; only the file name of Name is kept.
    const QString bare = QFileInfo(e.Name).fileName();
    if (e.RelPath.isEmpty())
        return bare;
    QString rel = e.RelPath;
    if (!rel.endsWith(QLatin1Char('\\')))
        rel += QLatin1Char('\\');
    return rel + bare;
}

namespace
{

// Holds one GObject reference and drops it on scope exit, so every throw below releases what was
// made; copying is deleted so no reference is dropped twice.
template <class T> struct GPtr {
    T* p = nullptr;
    GPtr() = default;
    explicit GPtr(T* v) : p(v) {}
    ~GPtr()
    {
        if (p)
            g_object_unref(p);
    }
    GPtr(const GPtr&) = delete;
    GPtr& operator=(const GPtr&) = delete;
};

// Receives a library error and frees it on scope exit; text() is empty when none was set.
struct ErrorHolder {
    GError* e = nullptr;
    ~ErrorHolder()
    {
        if (e)
            g_error_free(e);
    }
    QString text() const { return e ? QString::fromUtf8(e->message) : QString(); }
};

// Shared with the write callback through its user pointer; when a signal is sent, done is the size
// of the files begun before the current one.
struct Progress {
    TCABFile* self;
    qint64 done = 0;
    qint64 total = 0;
};

} // namespace

bool TCABFile::BuildCabinet()
{
    // libgcab writes MSZIP and stored folders only.
    if (CompressionType == typLZX)
        throw ECABFileError(ECABFileError::BadCompression);

    Progress prog{this};
    // Every entry is checked and sized before any library object or temporary file exists, so a
    // missing or unreadable file fails early and total is known for the first signal.
    for (const TCABFileEntry& e : CABFileContents) {
        const QFileInfo fi(e.Name);
        if (!fi.isFile() || !fi.isReadable())
            throw ECABFileError(ECABFileError::OpenSource, e.Name);
        prog.total += fi.size();
    }

    GPtr<GCabCabinet> cab(gcab_cabinet_new());
    GPtr<GCabFolder> folder(gcab_folder_new(compressionValue()));
    for (const TCABFileEntry& e : CABFileContents) {
        const QByteArray path = QFile::encodeName(QFileInfo(e.Name).absoluteFilePath());
        GPtr<GFile> gf(g_file_new_for_path(path.constData()));
        GPtr<GCabFile> cf(gcab_file_new_with_file(storedName(e).toUtf8().constData(), gf.p));
        ErrorHolder err;
        // FALSE: the entry is added as one file, without recursing into it.
        if (!gcab_folder_add_file(folder.p, cf.p, FALSE, nullptr, &err.e))
            throw ECABFileError(ECABFileError::OpenSource, err.text());
    }
    {
        ErrorHolder err;
        if (!gcab_cabinet_add_folder(cab.p, folder.p, &err.e))
            throw ECABFileError(ECABFileError::CompressFailed, err.text());
    }

    // The new cabinet goes to a file of its own beside the target and replaces it only when
    // it is complete, so a failed run leaves no half-written cabinet behind. The file is
    // created readable by its owner only: a cabinet may hold a whole database.
    const QString target = QFileInfo(CABFile).absoluteFilePath();
    QString tmpName;
    GPtr<GFileOutputStream> out;
    // Up to 100 random names are tried; a name that already exists is retried, any other error
    // ends the run.
    for (int i = 0; i < 100 && !out.p; ++i) {
        const QString n =
            target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                   QLatin1Char('0'));
        GPtr<GFile> f(g_file_new_for_path(QFile::encodeName(n).constData()));
        ErrorHolder err;
        // g_file_create fails on an existing file rather than overwriting it, and
        // G_FILE_CREATE_PRIVATE limits access to the owner.
        out.p = g_file_create(f.p, G_FILE_CREATE_PRIVATE, nullptr, &err.e);
        if (out.p)
            tmpName = n;
        else if (!g_error_matches(err.e, G_IO_ERROR, G_IO_ERROR_EXISTS))
            throw ECABFileError(ECABFileError::CreateCabinet, err.text());
    }
    if (!out.p)
        throw ECABFileError(ECABFileError::CreateCabinet);
    // Removes the temporary file on any throw from here on; clearing tmpName after the rename
    // leaves it nothing to remove.
    const auto removeTmp = qScopeGuard([&tmpName] {
        if (!tmpName.isEmpty())
            QFile::remove(tmpName);
    });
    // The library reports each file as it starts on it: progress moves file by file.
    auto fileStarted = [](GCabFile* f, gpointer user) -> gboolean {
        auto* p = static_cast<Progress*>(user);
        Q_EMIT p->self->OnCompressProgress(p->self, p->done, p->total);
        // The size is added after the signal, so each signal reports only the bytes of the files
        // before this one.
        p->done += gcab_file_get_size(f);
        return TRUE;
    };
    {
        ErrorHolder err;
        const bool ok = gcab_cabinet_write(cab.p, G_OUTPUT_STREAM(out.p), fileStarted, nullptr,
                                           &prog, nullptr, &err.e);
        if (!ok) {
            // The stream is closed before the throw and the guard then removes the partial file;
            // an error of the I/O domain counts as a source read failure, any other as a
            // compression failure.
            g_output_stream_close(G_OUTPUT_STREAM(out.p), nullptr, nullptr);
            throw ECABFileError(err.e && err.e->domain == G_IO_ERROR
                                    ? ECABFileError::ReadSource
                                    : ECABFileError::CompressFailed,
                                err.text());
        }
    }
    {
        ErrorHolder err;
        // Closing flushes the stream; a failure here still leaves the target untouched.
        if (!g_output_stream_close(G_OUTPUT_STREAM(out.p), nullptr, &err.e))
            throw ECABFileError(ECABFileError::CreateCabinet, err.text());
    }
    // On POSIX systems std::rename replaces an existing target in one step.
    if (std::rename(QFile::encodeName(tmpName).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw ECABFileError(ECABFileError::CreateCabinet, QString::fromLocal8Bit(strerror(errno)));
    tmpName.clear();
    // A last signal with position equal to total marks completion, since the callback fires only
    // at each file's start.
    Q_EMIT OnCompressProgress(this, prog.total, prog.total);
    return true;
}
