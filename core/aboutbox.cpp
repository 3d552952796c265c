/*
 * Builds the about dialog: a 48-pixel program icon spanning two rows beside the bold product name
 * and the version line, with a default OK button below. The labels are filled in FormActivate,
 * which runs on every show, so the version line is rebuilt each time from the compiled-in version
 * text and the executable's modification date.
 */
#include "core/aboutbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Névjegy"));
    ProgramIcon = new QLabel;
    ProgramIcon->setPixmap(ProgramPixmap(48));
    ProductName = new QLabel;
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = new QLabel;
    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* lay = new QGridLayout(this);
    lay->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
    lay->addWidget(ProductName, 0, 1);
    lay->addWidget(Version, 1, 1);
    lay->addWidget(OKButton, 2, 0, 1, 2, Qt::AlignHCenter);
}

QPixmap TAboutBox::ProgramPixmap(int size)
{
    // Without a window icon set on the application, the style's computer icon is used, so a
    // program without an icon of its own still shows one.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon.pixmap(size, size);
}

QString TAboutBox::VersionLine(const QString& productVersion, const QDate& exeDate)
{
    // The product version reads "0.1.49.4 (build: 1106)": from its third character to the
    // last but one, the closing parenthesis comes behind the date.
    const QString v = productVersion.mid(2, productVersion.size() - 3);
    return QStringLiteral("v") + v + QStringLiteral(" - ") +
           exeDate.toString(QStringLiteral("yyyy.MM.dd.")) + QLatin1Char(')');
}

QString TAboutBox::VersionText()
{
    // The date comes from the executable file's last-modified time, so copying or rewriting the
    // file changes the date shown.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return VersionLine(QStringLiteral(ZB_VERSION_TEXT), exe.lastModified().date());
}

void TAboutBox::showEvent(QShowEvent* e)
{
    // The base handler runs first; the labels are then refreshed on every show, not only the
    // first.
    QDialog::showEvent(e);
    FormActivate();
}

void TAboutBox::FormActivate()
{
    ProductName->setText(QStringLiteral("Zembolite"));
    Version->setText(VersionText());
}
