/*
 * Contact dialogs and the helpers they share: TLinkLabel is a blue label that emits clicked, and
 * each click handler passes the label's own text to OpenWebAddress or OpenMailAddress. So a link
 * label's text must be the address itself. TfrmKapcs lays out the supplier's details beside the
 * program picture. TfrmPartnerKapcs lays out the partner's details, with three clickable links.
 * Failures to open a browser or mail program are shown in an error box without a parent window.
 */
#include "core/frmkapcs.h"

#include "core/aboutbox.h"
#include "core/dialogs.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

void OpenWebAddress(const QString& url)
{
    // openUrl returns false when no program takes the address; only then is the error box shown.
    if (!QDesktopServices::openUrl(QUrl(url)))
        Dialogs::error(nullptr, QStringLiteral("A webcím nem nyitható meg: %1").arg(url));
}

void OpenMailAddress(const QString& address)
{
    // The address is appended as it is; the mail program fills in the recipient from the mailto:
    // link.
    const QUrl url(QStringLiteral("mailto:") + address);
    if (!QDesktopServices::openUrl(url))
        Dialogs::error(nullptr, QStringLiteral("A levelezőprogram nem indítható: %1").arg(address));
}

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Only the text colour changes, through the palette's WindowText role.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(Qt::blue));
    setPalette(pal);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // The base handler runs first, so QLabel keeps its own release handling.
    QLabel::mouseReleaseEvent(e);
    // A click counts only for a left-button release inside the label, so pressing and then
    // dragging off the label opens nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

namespace
{
// The address constants are UTF-8, including accented letters, and are decoded as such.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

QPushButton* okButton(QDialog* d)
{
    // The button has no parent here; adding it to the dialog's layout reparents it to the dialog.
    auto* b = new QPushButton(QStringLiteral("OK"));
    b->setDefault(true);
    // The OK button only closes the dialog as accepted.
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}
} // namespace

TfrmKapcs::TfrmKapcs(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Kapcsolat"));
    Image1 = new QLabel;
    Image1->setPixmap(TAboutBox::ProgramPixmap(64));
    EmailLabel = new TLinkLabel(t(Kapcsolat::kEmail));
    WebLabel = new TLinkLabel(t(Kapcsolat::kWeb));
    connect(EmailLabel, &TLinkLabel::clicked, this, &TfrmKapcs::EmailLabelClick);
    connect(WebLabel, &TLinkLabel::clicked, this, &TfrmKapcs::WebLabelClick);
    OKBtn = okButton(this);

    auto* lay = new QGridLayout(this);
    // The picture spans rows 0 to 5 of column 0; captions go in column 1, values in column 2, and
    // the name and address lines span both columns.
    lay->addWidget(Image1, 0, 0, 6, 1, Qt::AlignTop);
    lay->addWidget(new QLabel(t(Kapcsolat::kNev)), 0, 1, 1, 2);
    lay->addWidget(new QLabel(t(Kapcsolat::kCim)), 1, 1, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Telefon:")), 2, 1);
    lay->addWidget(new QLabel(t(Kapcsolat::kTelefon)), 2, 2);
    lay->addWidget(new QLabel(QStringLiteral("FAX:")), 3, 1);
    lay->addWidget(new QLabel(t(Kapcsolat::kFax)), 3, 2);
    lay->addWidget(new QLabel(QStringLiteral("E-Mail:")), 4, 1);
    lay->addWidget(EmailLabel, 4, 2);
    lay->addWidget(new QLabel(QStringLiteral("WEB:")), 5, 1);
    lay->addWidget(WebLabel, 5, 2);
    // OK sits on its own last row across all three columns.
    lay->addWidget(OKBtn, 6, 0, 1, 3, Qt::AlignHCenter);
}

void TfrmKapcs::WebLabelClick()
{
    // Whatever text the label shows is what gets opened.
    OpenWebAddress(WebLabel->text());
}

void TfrmKapcs::EmailLabelClick()
{
    OpenMailAddress(EmailLabel->text());
}

TfrmPartnerKapcs::TfrmPartnerKapcs(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Kapcsolat"));
    Label7 = new TLinkLabel(t(Kapcsolat::kPartnerWebcim));
    Label8 = new TLinkLabel(t(Kapcsolat::kPartnerEmail));
    Label11 = new TLinkLabel(t(Kapcsolat::kPartnerKovetelesek));
    connect(Label7, &TLinkLabel::clicked, this, &TfrmPartnerKapcs::Label7Click);
    connect(Label8, &TLinkLabel::clicked, this, &TfrmPartnerKapcs::Label8Click);
    connect(Label11, &TLinkLabel::clicked, this, &TfrmPartnerKapcs::Label11Click);
    OKBtn = okButton(this);

    auto* lay = new QGridLayout(this);
    // The partner's name spans both columns; the contact person and phone share row 1.
    lay->addWidget(new QLabel(t(Kapcsolat::kPartnerNev)), 0, 0, 1, 2);
    lay->addWidget(new QLabel(t(Kapcsolat::kPartnerKapcsolattarto)), 1, 0);
    lay->addWidget(new QLabel(t(Kapcsolat::kPartnerTelefon)), 1, 1);
    lay->addWidget(Label7, 2, 0, 1, 2);
    lay->addWidget(Label8, 3, 0, 1, 2);
    lay->addWidget(Label11, 4, 0, 1, 2);
    lay->addWidget(OKBtn, 5, 0, 1, 2, Qt::AlignHCenter);
}

void TfrmPartnerKapcs::Label7Click()
{
    OpenWebAddress(Label7->text());
}

void TfrmPartnerKapcs::Label8Click()
{
    OpenMailAddress(Label8->text());
}

void TfrmPartnerKapcs::Label11Click()
{
    // The claims label is a web page too, so it goes to OpenWebAddress rather than the mail
    // helper.
    OpenWebAddress(Label11->text());
}
