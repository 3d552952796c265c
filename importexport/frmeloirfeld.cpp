/*
 * Runs the spreadsheet imports in a modal window. The user names a workbook, and Feldolgozás
 * checks the file and passes it to UnitImport::run or ChargeImport::run for the current
 * condominium, depending on the mode. The result status then picks the closing message. While an
 * import runs, running() disables the other controls, enables Megszakít and sets m_running, which
 * makes reject refuse to close the window. setProgress pumps events so that a Megszakít click can
 * set m_stop, whose address the import checks.
 */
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

// .xls files can be picked here, but BitBtn1Click refuses them.
const char kFilter[] = "Excel tábla (*.xlsx *.xls)";

// The charge import writes charge rules: it asks the right of its menu command.
int chargeRight()
{
    // If the command is missing or its right is not positive, the system administrator right is
    // required.
    const Command* cmd = CommandTable::find(QStringLiteral("Elrsimport1"));
    return cmd && cmd->right > 0 ? cmd->right : Jog::kRendszergazda;
}

// The pointer stays usable for Megszakít while an import runs.
class BusyCursor
{
public:
    // RAII: the override cursor is restored when the scope ends, even if the import throws.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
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
    BitBtnStop = new QPushButton(QStringLiteral("Megszakít"));
    BitBtnStop->setAutoDefault(false);
    BitBtnStop->setEnabled(false);

    auto* file = new QHBoxLayout;
    file->addWidget(LMDFileOpenEdit1);
    file->addWidget(Browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtnStop);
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
    connect(BitBtnStop, &QPushButton::clicked, this, &TfrmEloirfeld::BitBtnStopClick);
}

void TfrmEloirfeld::BitBtnStopClick()
{
    m_stop = true;
}

// Esc and the window's close button also go through reject, so neither can close the window during
// an import.
void TfrmEloirfeld::reject()
{
    if (!m_running)
        QDialog::reject();
}

// Any edit enables Feldolgozás, even one that empties the field; BitBtn1Click checks the path.
void TfrmEloirfeld::LMDFileOpenEdit1Change()
{
    BitBtn1->setEnabled(true);
}

void TfrmEloirfeld::BrowseClick()
{
    // The file dialog starts in the folder of the path typed so far.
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
    // Clicks reach Megszakít; the other controls are off meanwhile.
    QCoreApplication::processEvents();
}

// m_stop is cleared before each run, so an earlier Megszakít does not stop the next import.
void TfrmEloirfeld::running(const std::function<void()>& import)
{
    QWidget* const off[] = {LMDFileOpenEdit1, Browse, BitBtn1, BitBtn2};
    for (QWidget* w : off)
        w->setEnabled(false);
    BitBtnStop->setEnabled(true);
    m_stop = false;
    m_running = true;
    pb->setRange(0, 1);
    pb->setValue(0);
    {
        BusyCursor busy;
        import();
    }
    m_running = false;
    BitBtnStop->setEnabled(false);
    for (QWidget* w : off)
        w->setEnabled(true);
}

void TfrmEloirfeld::showFailure(ImportStatus status, const QString& message)
{
    if (status == ImportStatus::Cancelled)
        Dialogs::info(this, QString::fromUtf8(kImportCancelled));
    else if (status == ImportStatus::ReadError)
        Dialogs::error(this,
                       QStringLiteral("Hiba az Excel tábla feldolgozása közben!\n") + message);
    else
        Dialogs::error(this, message);
}

// The trimmed path must name an existing file. .xls is refused by suffix, in any letter case,
// before any import starts.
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

// The import's status decides the message. For MissingValues, the empty required cells are listed
// and the workbook is opened again.
void TfrmEloirfeld::unitImport(const QString& path)
{
    UnitImport::Result res;
    running([&] {
        res = UnitImport::run(
            path, AktThazId, [this](int p, int m) { setProgress(p, m); }, &m_stop);
    });
    switch (res.status) {
    case UnitImport::Status::WrongCondominium:
        Dialogs::error(this, QString::fromUtf8(UnitImport::kWrongCondominium));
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
        // After a unit import ends with Done, Feldolgozás is hidden, so this window cannot start
        // another unit import.
        BitBtn1->hide();
        break;
    default:
        showFailure(res.status, res.message);
        break;
    }
    // The bar goes back to empty for the next file.
    pb->setRange(0, 1);
    pb->setValue(0);
}

void TfrmEloirfeld::chargeImport(const QString& path)
{
    // The right of the Elrsimport1 command is checked before each charge import; a refusal stops
    // before the file is read.
    if (!jogOk(chargeRight(), QString::fromUtf8(Jog::kOperationRefused), this))
        return;
    ChargeImport::Result res;
    running([&] {
        res = ChargeImport::run(
            path, AktThazId, [this](int p, int m) { setProgress(p, m); }, &m_stop);
    });
    if (res.status == ChargeImport::Status::Done)
        Dialogs::info(this, res.summary.text(QString::fromUtf8(ChargeImport::kDone)));
    else
        showFailure(res.status, res.message);
}
