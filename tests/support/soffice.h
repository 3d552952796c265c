#pragma once

#include <QString>

// LibreOffice run headless, so that a test reads a file as a real office program wrote it, or
// sees what such a program reads from ours.
bool sofficeInstalled();
// Converts src into outDir with the given filter ("xlsx:Calc MS Excel 2007 XML",
// "txt:Text (encoded):UTF8" ...); the converted file's path, or empty when soffice is missing
// or the conversion failed. ext is the converted file's extension.
QString sofficeConvert(const QString& src, const QString& filter, const QString& ext,
                       const QString& outDir);
