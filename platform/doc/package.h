#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// An Office Open XML package (.docx, .xlsx): a zip of named parts, held in memory in the
// order the file lists them, so that a part can be rewritten and the package saved again.
namespace doc
{

class Package
{
public:
    bool open(const QString& path);
    bool save(const QString& path) const;
    QString errorString() const { return m_error; }

    QStringList partNames() const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    QByteArray part(const QString& name) const;
    // Replaces the part, or adds it at the end.
    void setPart(const QString& name, const QByteArray& data);

private:
    int indexOf(const QString& name) const;

    struct Part {
        QString name;
        QByteArray data;
    };
    QVector<Part> m_parts;
    mutable QString m_error;
};

} // namespace doc
