#include "importexport/frmeloirfeld.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dialogs.h"
#include "core/jog.h"
#include "importexport/albimport.h"
#include "platform/sheet/workbook.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const char kFilter[] = "Excel tábla (*.xlsx *.xls)";

// The charge import writes charge rules: it asks the right of its menu command.
int chargeRight()
{
    const Command* cmd = CommandTable::find(QStringLiteral("Elrsimport1"));
    return cmd && cmd->right > 0 ? cmd->right : Jog::kRendszergazda;
}

class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmEloirfeld::TfrmEloirfeld(QWidget* owner, Mode mode) : QDialog(owner), m_mode(mode)
{
    setWindowTitle(mode == UnitMode ? QStringLiteral("Albetét Import")
                                    : QStringLiteral("Előírás Import"));
    LMDFileOpenEdit1 = new QLineEdit;
    LMDFileOpenEdit1->setMinimumWidth(360);
    Browse = new QToolButton;
    Browse->setText(QStringLiteral("..."));
    pb = new QProgressBar;
    pb->setRange(0, 1);
    pb->setValue(0);
    pb->setTextVisible(false);
    BitBtn1 = new QPushButton(QStringLiteral("Feldolgozás"));
    BitBtn1->setDefault(true);
    BitBtn1->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"));

    auto* file = new QHBoxLayout;
    file->addWidget(LMDFileOpenEdit1);
    file->addWidget(Browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("EXCEL fájl neve")));
    lay->addLayout(file);
    lay->addWidget(new QLabel(QStringLiteral("Feldolgozás")));
    lay->addWidget(pb);
    lay->addLayout(buttons);

    connect(LMDFileOpenEdit1, &QLineEdit::textChanged, this,
            &TfrmEloirfeld::LMDFileOpenEdit1Change);
    connect(Browse, &QToolButton::clicked, this, &TfrmEloirfeld::BrowseClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEloirfeld::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEloirfeld::LMDFileOpenEdit1Change()
{
    BitBtn1->setEnabled(true);
}

void TfrmEloirfeld::BrowseClick()
{
    const QString dir = QFileInfo(LMDFileOpenEdit1->text()).absolutePath();
    const QString name =
        Dialogs::getOpenFileName(this, windowTitle(), dir, QString::fromUtf8(kFilter));
    if (!name.isEmpty())
        LMDFileOpenEdit1->setText(name);
}

void TfrmEloirfeld::setProgress(int position, int maximum)
{
    pb->setRange(0, maximum);
    pb->setValue(position);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmEloirfeld::BitBtn1Click()
{
    const QString path = LMDFileOpenEdit1->text().trimmed();
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        Dialogs::error(this, QStringLiteral("A fájl nem található: %1").arg(path));
        return;
    }
    if (fi.suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) {
        Dialogs::error(this, QStringLiteral("A régi .xls formátumú munkafüzet nem olvasható.\n"
                                            "Kérem, mentse el a munkafüzetet .xlsx formátumban!"));
        return;
    }
    if (m_mode == UnitMode)
        unitImport(path);
    else
        chargeImport(path);
}

void TfrmEloirfeld::unitImport(const QString& path)
{
    UnitImport::Result res;
    {
        WaitCursor wait;
        pb->setRange(0, 1);
        pb->setValue(0);
        res = UnitImport::run(path, AktThazId, [this](int p, int m) { setProgress(p, m); });
    }
    switch (res.status) {
    case UnitImport::Status::WrongCondominium:
        Dialogs::error(this, QString::fromUtf8(UnitImport::kWrongCondominium));
        break;
    case UnitImport::Status::ReadError:
        Dialogs::error(this,
                       QStringLiteral("Hiba az Excel tábla feldolgozása közben!\n") + res.error);
        break;
    case UnitImport::Status::MissingValues:
        Dialogs::error(this, QStringLiteral("Hiba! Nem adott értéket %1 kötelező mezőnek\n\n"
                                            "Az üres kötelező cellák: %2")
                                 .arg(res.emptyCells.size())
                                 .arg(res.emptyCells.join(QStringLiteral(", "))));
        // The workbook goes back to the user to fill the cells in.
        sheet::openForUser(path);
        break;
    case UnitImport::Status::Done:
        Dialogs::info(this, res.summary.text(QString::fromUtf8(UnitImport::kDone)));
        BitBtn1->hide();
        break;
    }
    pb->setRange(0, 1);
    pb->setValue(0);
}

void TfrmEloirfeld::chargeImport(const QString& path)
{
    if (!jogOk(chargeRight(), QString::fromUtf8(Jog::kOperationRefused), this))
        return;
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    ChargeImport::Result res;
    {
        WaitCursor wait;
        res = ChargeImport::run(path, AktThazId, [this](int p, int m) { setProgress(p, m); });
    }
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    if (!res.ok)
        Dialogs::error(this,
                       QStringLiteral("Hiba az Excel tábla feldolgozása közben!\n") + res.error);
    else
        Dialogs::info(this, res.summary.text(QString::fromUtf8(ChargeImport::kDone)));
}
