#pragma once

#include <QByteArray>
#include <QString>

// The raw bytes of one part of a zip package (.xlsx, .docx), read with the system's unzip so
// that a check does not rest on the program's own readers alone.
QByteArray unzipPart(const QString& file, const QString& part);
