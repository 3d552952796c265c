#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <stdexcept>

// A failure of the cabinet writer; text() is what the user sees.
class ECABFileError : public std::runtime_error
{
public:
    ECABFileError(int code, const QString& detail = {});
    int code() const { return m_code; }
    const QString& text() const { return m_text; }
    // The library's own words, when it gave any.
    const QString& detail() const { return m_detail; }
    // The text of an error code of the compression interface.
    static QString codeText(int code);

    enum Code {
        NoError = 0,
        OpenSource = 1,
        ReadSource = 2,
        OutOfMemory = 3,
        TempFile = 4,
        BadCompression = 5,
        CreateCabinet = 6,
        Aborted = 7,
        CompressFailed = 8,
    };

private:
    int m_code;
    QString m_text;
    QString m_detail;
};

// One file to store: Name the full path on disk, RelPath a folder inside the cabinet.
struct TCABFileEntry {
    QString Name;
    QString RelPath;
};

// Writes Microsoft cabinet (.cab) files, one folder, through libgcab.
class TCABFile : public QObject
{
    Q_OBJECT
public:
    enum TCompressionType { typNone, typMSZIP, typLZX };
    enum TLZXMemory { lzxLowest, lzxLower, lzxLow, lzxMedium, lzxHigh, lzxHigher, lzxHighest };

    explicit TCABFile(QObject* parent = nullptr);

    QString CABFile;    // the cabinet to write
    QString TargetPath; // kept for the owner; the writer does not use it
    QList<TCABFileEntry> CABFileContents;
    TCompressionType CompressionType = typMSZIP;
    TLZXMemory LZXMemory = lzxLowest;

    // The compression kind as the cabinet format numbers it (LZX with its window).
    int compressionValue() const;
    // The name an entry is stored under: RelPath + '\' + the file's name, or the bare name.
    static QString storedName(const TCABFileEntry& e);

    // Writes CABFile from CABFileContents; an existing file is replaced only once the new
    // cabinet is complete. Throws ECABFileError. Returns true (the library is linked in).
    bool BuildCabinet();

Q_SIGNALS:
    // Uncompressed bytes done so far of all entries' bytes.
    void OnCompressProgress(QObject* sender, qint64 position, qint64 total);
};
