#pragma once

#include <QDialog>
#include <QObject>
#include <QStringList>

class QLabel;
class QProgressBar;
class ReportPreviewControl;

// The small progress window of exports and printing: "Lap... n ból N" and a bar.
class TFPrgrs : public QDialog
{
    Q_OBJECT
public:
    explicit TFPrgrs(QWidget* parent = nullptr);

    QLabel* Accion;
    QProgressBar* PB;

    // Caption "Nyomtatás...", bar 0 .. pages - 1, shown without waiting.
    void start(int pages);
    // Before page n (1-based): the label, repainted at once; after the first page the bar
    // steps by one for the page before.
    void page(int n);

private:
    int m_pages = 0;
};

// "Lista export" of the preview: the pages shown as one PDF document or one picture file
// per page (JPEG, bitmap, enhanced or Windows metafile).
class TExportQR : public QObject
{
    Q_OBJECT
public:
    enum class Type { PdfCompressed, PdfUncompressed, Jpg, Bmp, Emf, Wmf };

    explicit TExportQR(QObject* parent = nullptr);

    // The control whose pages are exported; the preview window sets it before each export.
    ReportPreviewControl* PreviewControl = nullptr;

    // Asks for the target ("Mentés másként...") and writes it.
    void Export(QWidget* parent);
    // Writes the pages for the chosen name: the stem is the name up to its first '.'.
    // Errors show "Hiba a nyomtatás során"; false then.
    bool exportTo(QWidget* parent, Type type, const QString& fileName);

    // The save dialog's types, in order.
    static QString filter();
    // The files written by the last export.
    const QStringList& written() const { return m_written; }

private:
    QStringList m_written;
};
