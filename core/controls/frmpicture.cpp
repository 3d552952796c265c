/*
 * Shows the picture stored in one field of the dataset's current record in a tool window above the
 * grid, where it can be zoomed, loaded from a file or cleared. bind ties the window to a dataset
 * and field and reloads on every afterScroll. load decodes the field's bytes into m_picture and
 * sets the label back to 1:1. layoutImage then places the label, either fitted to the viewport or
 * at its zoomed size, and sizes the canvas the scroll area scrolls. The window closes on Escape or
 * when another window of the application becomes active, and saves its placement when it closes.
 */
#include "core/controls/frmpicture.h"

#include "core/controls/viewerplacement.h"
#include "core/dataset.h"
#include "core/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// The window is parented to the grid but is its own top-level window, kept above the others.
// m_grid is also what its placement is saved and restored against.
TfrmPicture::TfrmPicture(QWidget* grid)
    : QWidget(grid, Qt::Window | Qt::WindowStaysOnTopHint), m_grid(grid)
{
    setObjectName(QStringLiteral("frmPicture"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(Qt::lightGray));
    setPalette(pal);
    resize(450, 314);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bar = new QHBoxLayout;
    const auto button = [this, bar](const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    btnAdd = button(QStringLiteral("+"), QStringLiteral("Kép betöltése"));
    btnDelete = button(QStringLiteral("×"), QStringLiteral("Kép törlése"));
    btnZoomIn = button(QStringLiteral("🔍+"), QStringLiteral("Nagyítás"));
    btnZoomOut = button(QStringLiteral("🔍−"), QStringLiteral("Kicsinyítés"));
    btnActual = button(QStringLiteral("1:1"), QStringLiteral("Eredeti méret"));
    btnFit = button(QStringLiteral("[ ]"), QStringLiteral("Ablakhoz igazítás"));
    // Fit is a toggle. While it is checked, layoutImage fits the picture to the viewport; zooming
    // and 1:1 uncheck it.
    btnFit->setCheckable(true);
    bar->addStretch();
    lay->addLayout(bar);

    SB2 = new QScrollArea(this);
    SB2->setFrameShape(QFrame::NoFrame);
    // The scroll area does not stretch the canvas; layoutImage sizes it, so scroll bars appear
    // only when the placed picture is larger than the viewport.
    SB2->setWidgetResizable(false);
    m_canvas = new QWidget;
    DBImage1 = new QLabel(m_canvas);
    // The label stretches its pixmap to whatever geometry it gets, so zooming only resizes the
    // label.
    DBImage1->setScaledContents(true);
    SB2->setWidget(m_canvas);
    SB2->viewport()->installEventFilter(this);
    lay->addWidget(SB2);

    connect(btnAdd, &QToolButton::clicked, this, &TfrmPicture::AddClick);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmPicture::DeleteClick);
    connect(btnZoomIn, &QToolButton::clicked, this, &TfrmPicture::ZoomInClick);
    connect(btnZoomOut, &QToolButton::clicked, this, &TfrmPicture::ZoomOutClick);
    connect(btnActual, &QToolButton::clicked, this, &TfrmPicture::ActualClick);
    connect(btnFit, &QToolButton::clicked, this, &TfrmPicture::FitClick);
}

QRect TfrmPicture::fitRect(QSize box, QSize pic)
{
    // An empty picture gets an empty rectangle, which also keeps the divisions below from dividing
    // by zero.
    if (pic.isEmpty())
        return {};
    // The box is relatively taller than the picture, so the width limits it: the picture spans the
    // width less 12 and is centred vertically. Example: box 450x300, picture 900x300: 1 > 0.5, so
    // w = 438, h = round(300 * 438 / 900) = 146, top = 77, giving (4, 77, 438, 146).
    if (double(box.height()) / pic.height() > double(box.width()) / pic.width()) {
        const int w = box.width() - 12;
        const int h = qRound(double(pic.height()) * w / pic.width());
        return {4, (box.height() - h) / 2, w, h};
    }
    const int h = box.height() - 12;
    const int w = qRound(double(pic.width()) * h / pic.height());
    return {(box.width() - w) / 2, 4, w, h};
}

QRect TfrmPicture::centredRect(QSize box, QSize image)
{
    // Each axis is handled on its own. Example: box 400x300 and image 200x500 give left 100
    // (centred) and top 4 (larger, so scrolled to).
    const int left = image.width() > box.width() ? 4 : (box.width() - image.width()) / 2;
    const int top = image.height() > box.height() ? 4 : (box.height() - image.height()) / 2;
    return {QPoint(left, top), image};
}

void TfrmPicture::bind(Dataset* ds, const QString& field, bool readOnly)
{
    // Only one dataset drives the window at a time; the previous dataset's afterScroll must not
    // reload it.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_field = field.toUpper();
    // A read-only binding disables only loading and clearing; zooming stays available.
    btnAdd->setEnabled(!readOnly);
    btnDelete->setEnabled(!readOnly);
    if (ds)
        connect(ds, &Dataset::afterScroll, this, &TfrmPicture::load);
    load();
}

void TfrmPicture::load()
{
    // Starting from a null image means an empty dataset, or bytes that do not decode, show
    // nothing.
    m_picture = QImage();
    if (m_ds && m_ds->rowCount() > 0)
        m_picture = QImage::fromData(m_ds->value(m_field).toByteArray());
    DBImage1->setPixmap(QPixmap::fromImage(m_picture));
    // The label goes back to the picture's own size, so moving to another record drops any zoom.
    // In fit mode, layoutImage replaces this geometry.
    DBImage1->resize(m_picture.size());
    SB2->verticalScrollBar()->setValue(0);
    SB2->horizontalScrollBar()->setValue(0);
    layoutImage();
}

void TfrmPicture::layoutImage()
{
    const QSize box = SB2->viewport()->size();
    QRect r;
    if (btnFit->isChecked())
        r = fitRect(box, m_picture.size());
    else
        r = centredRect(box, DBImage1->size());
    DBImage1->setGeometry(r);
    // In fit mode the canvas equals the viewport, so nothing scrolls. Otherwise it is at least the
    // viewport and big enough for the picture plus 8 pixels. Example: an 800x600 picture in a
    // 400x300 viewport lies at (4, 4) on an 808x608 canvas.
    m_canvas->resize(btnFit->isChecked() ? box : box.expandedTo(r.size() + QSize(8, 8)));
}

void TfrmPicture::AddClick()
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    const QString path = Dialogs::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("Képek (*.bmp *.jpg *.jpeg *.png *.gif);;Minden fájl (*)"));
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::error(this, QStringLiteral("A(z) %1 fájl nem olvasható.").arg(path));
        return;
    }
    // The file's raw bytes go into the field unchecked; load shows them, or nothing if they do not
    // decode.
    m_ds->setValue(m_ds->currentRow(), m_field, f.readAll());
    load();
    // Outside fit mode, the new picture shows at its own size, scrolled to the top.
    if (!btnFit->isChecked())
        ActualClick();
}

void TfrmPicture::DeleteClick()
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    m_ds->setValue(m_ds->currentRow(), m_field, QVariant());
    load();
}

void TfrmPicture::ZoomInClick()
{
    // Unchecking fit makes layoutImage keep the label's size. In fit mode the label already holds
    // the fitted geometry, so zooming starts from the fitted size.
    btnFit->setChecked(false);
    // Each step scales by 1.25, rounded: a 400-pixel width becomes 500, and zooming out takes 500
    // back to 400.
    DBImage1->resize(qRound(DBImage1->width() * 1.25), qRound(DBImage1->height() * 1.25));
    layoutImage();
}

void TfrmPicture::ZoomOutClick()
{
    btnFit->setChecked(false);
    DBImage1->resize(qRound(DBImage1->width() / 1.25), qRound(DBImage1->height() / 1.25));
    layoutImage();
}

void TfrmPicture::ActualClick()
{
    btnFit->setChecked(false);
    DBImage1->resize(m_picture.size());
    SB2->verticalScrollBar()->setValue(0);
    layoutImage();
}

void TfrmPicture::FitClick()
{
    // The button has already changed state when clicked is emitted, so layoutImage reads the new
    // mode.
    SB2->verticalScrollBar()->setValue(0);
    layoutImage();
}

bool TfrmPicture::eventFilter(QObject* o, QEvent* e)
{
    if (o == SB2->viewport() && e->type() == QEvent::Resize) {
        SB2->verticalScrollBar()->setValue(0);
        layoutImage();
    }
    return QWidget::eventFilter(o, e);
}

void TfrmPicture::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Closes when another window of this application becomes active. A null active window means
    // the whole application lost focus, and then the viewer stays open.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        QApplication::activeWindow() != nullptr)
        close();
}

void TfrmPicture::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TfrmPicture::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Placement is restored only when the program shows the window, not when the window system
    // shows it again, as after un-minimising.
    if (!e->spontaneous())
        ViewerPlacement::restore(this, m_grid, objectName());
    layoutImage();
}

void TfrmPicture::closeEvent(QCloseEvent* e)
{
    // After closing, the window no longer follows the dataset; the grid calls bind again before
    // showing it.
    ViewerPlacement::save(this, m_grid, objectName());
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = nullptr;
    QWidget::closeEvent(e);
}
