#pragma once

#include <QString>

// The text of a PDF file as poppler's pdftotext reads it (with the page layout kept when
// asked); empty when it cannot be read.
QString pdfText(const QString& pdf, bool layout = true);
