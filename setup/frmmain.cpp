/*
 * Drives the installer as a four-page wizard dialog: welcome, licence, launcher and target-folder
 * options, then a progress page. The stacked widget's index is the page number, and tovabbClick,
 * visszaClick and goTo move between pages only through the buttons. FormCreate fills the text
 * pages from the media folder. serverStep gates the step from page 0 to page 1. install() copies
 * the dialog's options into an Installer, re-checks the target, and runs it with a Ui of callbacks
 * that update the progress page while the copy blocks.
 */
#include "setup/frmmain.h"

#include "core/dialogs.h"
#include "setup/installsteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Setup {

namespace {

// Kept as a constant because goTo must restore this label after page 2 renames the button to its
// install text.
const QString kNext = QStringLiteral("&Tovább  >>");

// Fixed-width gradient strip shown on the left of pages 0, 2 and 3.
QLabel* pagePicture(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedWidth(110);
    l->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2e5c8a, stop:1 #9cc3e6);"));
    return l;
}

// Enlarges the inherited font by a factor of 1.2, e.g. 10 pt becomes 12 pt, and wraps long titles.
QLabel* boldTitle(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QPlainTextEdit* memo(QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

} // namespace

// Pages are added in stack order, so index 0 is welcome, 1 licence, 2 options and 3 progress;
// page(), goTo and tovabbClick all rely on this numbering.
TfrmMain::TfrmMain(const QString& setupDir, QWidget* parent)
    : QDialog(parent), pages(new QStackedWidget(this)),
      vissza(new QPushButton(QStringLiteral("<<  &Vissza"), this)),
      tovabb(new QPushButton(kNext, this)), kilep(new QPushButton(QStringLiteral("&Kilép"), this))
{
    // An empty argument falls back to the executable's folder; the trailing slash lets file names
    // be appended directly, as FormCreate does.
    SetupDir = setupDir.isEmpty() ? QCoreApplication::applicationDirPath() : setupDir;
    if (!SetupDir.endsWith(QLatin1Char('/')))
        SetupDir += QLatin1Char('/');
    setWindowTitle(QStringLiteral("  Zembolite Telepítő Varázsló"));
    // Customizing the hints with only a title hint asks for a title bar without the default
    // buttons, leaving the wizard's own buttons to end it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint);

    auto* banner = new QLabel(QStringLiteral("Zembolite"), this);
    banner->setFixedHeight(48);
    banner->setStyleSheet(QStringLiteral(
        "color: white; font-size: 20pt; font-weight: bold; padding-left: 12px;"
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2e5c8a, stop:1 #9cc3e6);"));

    // 1. Welcome
    auto* p1 = new QWidget;
    auto* l1 = new QHBoxLayout(p1);
    l1->addWidget(pagePicture(p1));
    auto* c1 = new QVBoxLayout;
    c1->addWidget(boldTitle(QStringLiteral("Üdvözli Önt a Zembolite Telepítő Varázsló!"), p1));
    Memo1 = memo(p1);
    c1->addWidget(Memo1);
    l1->addLayout(c1);
    pages->addWidget(p1);

    // 2. Licence agreement
    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    Memo2 = memo(p2);
    l2->addWidget(Memo2);
    CheckBox1 = new QCheckBox(QStringLiteral("&Elfogadom a licensszerződés feltételeit."), p2);
    l2->addWidget(CheckBox1);
    pages->addWidget(p2);

    // 3. Launchers and target folder
    auto* p3 = new QWidget;
    auto* l3 = new QHBoxLayout(p3);
    l3->addWidget(pagePicture(p3));
    auto* c3 = new QVBoxLayout;
    c3->addWidget(boldTitle(QStringLiteral("Kérem, válasszon ..."), p3));
    auto* links = new QGroupBox(QStringLiteral(" Parancsikon elhelyezése: "), p3);
    auto* ll = new QVBoxLayout(links);
    CBoxstartmenu = new QCheckBox(QStringLiteral("Start menü"), links);
    CBoxasztal = new QCheckBox(QStringLiteral("Asztal"), links);
    // Both launcher places start selected; Installer::run makes launchers only for the checked
    // ones.
    CBoxstartmenu->setChecked(true);
    CBoxasztal->setChecked(true);
    ll->addWidget(CBoxstartmenu);
    ll->addWidget(CBoxasztal);
    c3->addWidget(links);
    auto* folder = new QGroupBox(QStringLiteral(" Célkönyvtár: "), p3);
    auto* lf = new QHBoxLayout(folder);
    // Read-only, so the target changes only through modositClick, which checks free space before
    // accepting a folder.
    Edit1 = new QLineEdit(QDir::homePath() + QStringLiteral("/Zembolite/"), folder);
    Edit1->setReadOnly(true);
    modosit = new QPushButton(QStringLiteral("&Módosít"), folder);
    lf->addWidget(Edit1);
    lf->addWidget(modosit);
    c3->addWidget(folder);
    c3->addStretch();
    l3->addLayout(c3);
    pages->addWidget(p3);

    // 4. Installation
    auto* p4 = new QWidget;
    auto* l4 = new QHBoxLayout(p4);
    l4->addWidget(pagePicture(p4));
    auto* c4 = new QVBoxLayout;
    SText4 = new QLabel(QStringLiteral("A program összetevőinek telepítése"), p4);
    SText2 = new QLabel(QStringLiteral("Forrás:"), p4);
    SText3 = new QLabel(QStringLiteral("Cél:"), p4);
    // Plain text so that source and target paths are shown literally and never read as markup.
    for (QLabel* l : {SText2, SText3})
        l->setTextFormat(Qt::PlainText);
    pbar = new QProgressBar(p4);
    // The range matches the 0 to 100 percentages that Installer::run reports through ui.progress.
    pbar->setRange(0, 100);
    pbar->setValue(0);
    pbar->setTextVisible(false);
    SText1 = new QLabel(QStringLiteral("0 %"), p4);
    SText1->setAlignment(Qt::AlignHCenter);
    c4->addStretch();
    c4->addWidget(SText4);
    c4->addWidget(SText2);
    c4->addWidget(SText3);
    c4->addWidget(pbar);
    c4->addWidget(SText1);
    c4->addStretch();
    l4->addLayout(c4);
    pages->addWidget(p4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(vissza);
    buttons->addWidget(tovabb);
    buttons->addWidget(kilep);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 8);
    lay->addWidget(banner);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(pages);
    body->addLayout(buttons);
    lay->addLayout(body);
    // The banner's fixed 48 pixels are added, giving a 520 by 381 window.
    setFixedSize(520, 333 + banner->height());

    connect(tovabb, &QPushButton::clicked, this, &TfrmMain::tovabbClick);
    connect(vissza, &QPushButton::clicked, this, &TfrmMain::visszaClick);
    connect(kilep, &QPushButton::clicked, this, &TfrmMain::kilepClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmMain::CheckBox1Click);
    connect(modosit, &QPushButton::clicked, this, &TfrmMain::modositClick);
    // Called last because it fills Memo1 and Memo2 and hides buttons, which must already exist.
    FormCreate();
}

int TfrmMain::page() const
{
    return pages->currentIndex();
}

void TfrmMain::FormCreate()
{
    pages->setCurrentIndex(0);
    vissza->hide();
    // Both media files are required; without them the next button is hidden, so the only way on is
    // to quit.
    if (!QFileInfo::exists(SetupDir + QStringLiteral("memo.txt"))
        || !QFileInfo::exists(SetupDir + QStringLiteral("lista.txt"))) {
        Dialogs::error(this, QStringLiteral("I/O hiba történt a memo.txt fájl használatakor!"));
        tovabb->hide();
        return;
    }
    QString text;
    // On a failed read the error is shown but the text stays empty, giving empty sections and an
    // empty welcome page.
    if (!readMediaText(SetupDir + QStringLiteral("memo.txt"), &text))
        Dialogs::error(this, QStringLiteral("I/O hiba történt a memo.txt fájl használatakor!"));
    Sections = memoSections(text);
    Memo1->setPlainText(welcomeText(Sections));
    // The agreement lies beside the wizard, whatever the current folder is.
    QString licence;
    const QString licencePath = SetupDir + QStringLiteral("licensz.txt");
    if (readMediaText(licencePath, &licence))
        Memo2->setPlainText(licence);
    else
        Dialogs::error(this, QStringLiteral("A ") + licencePath
                                 + QStringLiteral(" fájl nem olvasható!"));
}

// Returns true at once when the engine is found. Otherwise it shows the install command, checks
// again after the user's OK, and only then asks whether to go on without it; false keeps the
// wizard on page 0.
bool TfrmMain::serverStep()
{
    if (engineInstalled())
        return true;
    const QString install = QStringLiteral("sudo apt-get install ") + enginePackages();
    if (Dialogs::yesNo(this, QStringLiteral("Az adatbázis szerver nincs telepítette. Akarja "
                                            "telepíteni most?")))
        Dialogs::info(this, QStringLiteral("Telepítse az adatbázis szervert egy terminálban "
                                           "ezzel a paranccsal, majd nyomja meg az OK "
                                           "gombot:\n")
                                + install);
    else
        Dialogs::info(this, QStringLiteral("Az adatbázis szervert még nem telepítette.\nEzt "
                                           "megteheti ezzel a paranccsal:\n")
                                + install);
    if (engineInstalled())
        return true;
    return Dialogs::yesNo(this, QStringLiteral("Biztosan szeretné folytatni a telepítést?"));
}

// forward tells whether the move came from the next button or the back button.
void TfrmMain::goTo(int p, bool forward)
{
    pages->setCurrentIndex(p);
    vissza->setVisible(p > 0);
    if (p == 1) {
        tovabb->setText(kNext);
        // Coming back from page 2 leaves the button disabled even with the box ticked;
        // CheckBox1Click enables it again.
        tovabb->setEnabled(forward && CheckBox1->isChecked());
    } else if (p == 2) {
        tovabb->setText(QStringLiteral("&Telepítés"));
        tovabb->setEnabled(true);
    } else {
        tovabb->setText(kNext);
        tovabb->setEnabled(true);
    }
}

// Page 3 has no case: its next button is hidden during and after installation.
void TfrmMain::tovabbClick()
{
    switch (page()) {
    case 0:
        if (serverStep())
            goTo(1, true);
        break;
    case 1:
        goTo(2, true);
        break;
    case 2:
        install();
        break;
    default:
        break;
    }
}

void TfrmMain::visszaClick()
{
    // Back works only from pages 1 and 2; once the copy has started there is no return.
    if (page() > 0 && page() < 3)
        goTo(page() - 1, false);
}

void TfrmMain::kilepClick()
{
    // Ends the dialog as accepted on any page, whether or not anything was installed.
    done(QDialog::Accepted);
}

void TfrmMain::CheckBox1Click()
{
    tovabb->setEnabled(CheckBox1->isChecked());
}

// Snapshots the current options into a value. An empty FreeSpace function makes Installer query
// the real disk.
Installer TfrmMain::installer(const QString& target) const
{
    Installer inst;
    inst.setupDir = SetupDir;
    inst.targetDir = target;
    inst.startMenu = CBoxstartmenu->isChecked();
    inst.desktop = CBoxasztal->isChecked();
    inst.freeSpace = FreeSpace;
    return inst;
}

void TfrmMain::modositClick()
{
    QString start = Edit1->text();
    // Repeats until a folder is accepted or the dialog is cancelled; a refused folder becomes the
    // next start point.
    for (;;) {
        const QString chosen = Dialogs::getExistingDirectory(
            this, QStringLiteral("Válasszon célkönyvtárat:"), start);
        if (chosen.isEmpty())
            return;
        // Checks the folder that would actually be used, the chosen one plus the program's
        // subfolder; freeBytesFor climbs to its existing parent when it does not exist yet.
        const Installer inst = installer(targetFolderFor(chosen));
        QList<Installer::Item> items;
        inst.items(&items);
        // A chosen path that is not a directory gets the unreadable-disk refusal without measuring
        // anything.
        const QString refusal = QFileInfo(chosen).isDir() ? inst.spaceRefusal(items)
                                                          : freeSpaceRefusal(false, 0, 0);
        if (refusal.isEmpty()) {
            Edit1->setText(targetFolderFor(chosen));
            return;
        }
        Dialogs::warning(this, refusal);
        start = chosen;
    }
}

// The refusal check runs before the page switch, so a program in use or a full disk leaves the
// user on page 2 with the options intact.
void TfrmMain::install()
{
    // The program in use or a full disk: the user may close the program or choose another
    // folder, and press "Telepítés" again.
    Installer inst = installer(Edit1->text());
    QList<Installer::Item> items;
    // When lista.txt cannot be read the check is skipped; run reports that failure itself.
    if (inst.items(&items)) {
        const QString refusal = inst.refusal(items);
        if (!refusal.isEmpty()) {
            Dialogs::warning(this, refusal);
            return;
        }
    }
    // From here only the quit button remains, and it stays disabled until run returns.
    pages->setCurrentIndex(3);
    tovabb->hide();
    vissza->hide();
    kilep->setText(QStringLiteral("Befejezés"));
    kilep->setEnabled(false);
    TargetDir = Edit1->text();

    Ui ui;
    ui.error = [this](const QString& t) { Dialogs::error(this, t); };
    ui.yesNo = [this](const QString& t) { return Dialogs::yesNo(this, t); };
    ui.copying = [this](const QString& source, const QString& target) {
        SText2->setText(source);
        SText3->setText(target);
        // Repaints the labels and bar while run blocks the event loop, while keeping clicks and
        // keys from reaching the dialog.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ui.progress = [this](int percent) {
        pbar->setValue(std::min(percent, 100));
        // With the maximum at 100 the text equals the bar value, e.g. 98 gives "98 %".
        SText1->setText(QString::number(pbar->value() * 100 / pbar->maximum())
                        + QStringLiteral(" %"));
    };
    // The wait cursor covers the whole blocking run and is restored before the summary dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Installer::Result r = inst.run(ui);
    QApplication::restoreOverrideCursor();
    kilep->setEnabled(true);
    Dialogs::info(this, summaryText(r));
}

} // namespace Setup
