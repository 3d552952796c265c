/*
 * Exports the preview's report pages to one PDF, or to one JPEG, BMP, EMF or WMF file per page,
 * while a small progress dialog follows the pages. Export asks for a file name, offering the
 * filter list, and maps the chosen filter back to Type by its position. exportTo splits the name
 * into folder and stem, starts TFPrgrs with the page count, and passes the renderers a step
 * callback that updates the dialog before each page. m_written collects the written paths and is
 * cleared at the start of each export.
 */
#include "reports/exportqr.h"

#include "core/dialogs.h"
#include "platform/report/metafile.h"
#include "platform/report/pagerender.h"
#include "platform/report/previewcontrol.h"
#include "reports/reportframe.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// Page pictures are drawn at screen resolution.
constexpr double kImageDpi = 96;

// The order matches TExportQR::Type: Export turns an index in this list into a Type, so reordering
// one without the other exports the wrong kind.
const QStringList& filterNames()
{
    static const QStringList names = {
        QStringLiteral("PDF Fájl (tömörített) (*.PDF)"),
        QStringLiteral("PDF Fájl (nem tömörített) (*.PDF)"),
        QStringLiteral("JPG Fájl (*.JPG)"),
        QStringLiteral("BMP Fájl (*.BMP)"),
        QStringLiteral("EMF Fájl (*.EMF)"),
        QStringLiteral("WMF Fájl (*.WMF)"),
    };
    return names;
}
} // namespace

TFPrgrs::TFPrgrs(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Accion(new QLabel(QStringLiteral("Página..."), this)), PB(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Exportando..."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Accion);
    lay->addWidget(PB);
    PB->setRange(0, 100);
    setFixedSize(265, 84);
}

void TFPrgrs::start(int pages)
{
    m_pages = pages;
    setWindowTitle(QStringLiteral("Nyomtatás..."));
    // The bar's top is pages - 1: 5 pages give 0..4, and page 5 sets 4. 0 or 1 page gives 0..0.
    PB->setRange(0, std::max(0, pages - 1));
    PB->setValue(0);
    Accion->setText(QStringLiteral("Lap... 1 ból") + QString::number(pages));
    show();
}

void TFPrgrs::page(int n)
{
    // Page 1 leaves the bar at 0. repaint draws the label immediately instead of queuing the
    // paint.
    if (n > 1)
        PB->setValue(n - 1);
    Accion->setText(QStringLiteral("Lap... %1 ból %2").arg(n).arg(m_pages));
    Accion->repaint();
}

TExportQR::TExportQR(QObject* parent) : QObject(parent) {}

QString TExportQR::filter()
{
    return filterNames().join(QStringLiteral(";;"));
}

void TExportQR::Export(QWidget* parent)
{
    // If the returned filter is not in the list, indexOf gives -1, which the max turns into 0, a
    // compressed PDF.
    QString selected = filterNames().first();
    const auto rep = PreviewControl ? PreviewControl->report() : nullptr;
    // The proposal sits in the home folder and is named after the report's title. With no report
    // the dialog gets an empty name.
    const QString proposed =
        rep ? QDir::home().filePath(ReportFrame::fileNameFor(rep->title)) : QString();
    const QString name = Dialogs::getSaveFileName(parent, QStringLiteral("Mentés másként..."),
                                                  proposed, filter(), &selected);
    if (name.isEmpty())
        return;
    const int idx = std::max<int>(0, filterNames().indexOf(selected));
    exportTo(parent, Type(idx), name);
}

bool TExportQR::exportTo(QWidget* parent, Type type, const QString& fileName)
{
    m_written.clear();
    const auto rep = PreviewControl ? PreviewControl->report() : nullptr;
    // Without a report it returns false and shows no message.
    if (!rep)
        return false;
    const QFileInfo fi(fileName);
    const QString folder = fi.absolutePath();
    const QString name = fi.fileName();
    // The stem stops at the first '.', so "report.v2.pdf" writes "report.PDF".
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);

    TFPrgrs progress(parent);
    progress.start(rep->pageCount());
    const auto step = [&](int page) { progress.page(page); };
    bool ok = false;
    switch (type) {
    case Type::PdfCompressed:
    case Type::PdfUncompressed: {
        // Both kinds are vector documents now; the old split was about page bitmaps.
        const QString path = QDir(folder).filePath(stem + QStringLiteral(".PDF"));
        ok = PageRender::exportPdf(*rep, path, step);
        if (ok)
            m_written << path;
        break;
    }
    case Type::Jpg:
    case Type::Bmp:
        ok = PageRender::exportImages(*rep, folder, stem,
                                      type == Type::Jpg ? QStringLiteral("JPG")
                                                        : QStringLiteral("BMP"),
                                      kImageDpi, &m_written, step);
        break;
    case Type::Emf:
    case Type::Wmf:
        ok = Metafile::exportPages(
            *rep, folder, stem, type == Type::Emf ? Metafile::Format::Emf : Metafile::Format::Wmf,
            &m_written, step);
        break;
    }
    // The dialog is closed before any error message appears.
    progress.close();
    if (!ok)
        Dialogs::error(parent, QStringLiteral("Hiba a nyomtatás során"));
    return ok;
}
