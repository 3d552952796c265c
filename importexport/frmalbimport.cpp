/*
 * Offers two paths for importing units. Typing a count enables creating the Excel template.
 * Leaving the count empty enables the import button, which opens `TfrmEloirfeld` in unit mode on
 * top of this dialog. The template path closes the dialog with `CreateRequested` set.
 * `AlbImportClick` then reads the condominium's name, asks for a workbook path, and builds the
 * template with a progress bar. If that fails, it deletes a temporary file; if it succeeds, it
 * opens the workbook for the user.
 */
#include "importexport/frmalbimport.h"

#include "core/aktctx.h"
#include "core/controls/frmprocbar.h"
#include "core/dialogs.h"
#include "core/listexport.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "importexport/frmeloirfeld.h"
#include "importexport/repalbimpsugo.h"
#include "importexport/unittemplate.h"
#include "platform/sheet/workbook.h"
#include "reports/reportframe.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAlbImport::TfrmAlbImport(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Albetét Import"));
    MaskEditAlbszam = new QLineEdit;
    MaskEditAlbszam->setMaxLength(4);
    // The validator keeps the count between 0 and `UnitTemplate::kMaxUnits`, and four characters
    // is the length limit on top of that.
    MaskEditAlbszam->setValidator(new QIntValidator(0, UnitTemplate::kMaxUnits, MaskEditAlbszam));
    MaskEditAlbszam->setFixedWidth(60);
    BitBtnExcelLetrehoz = new QPushButton(QStringLiteral("Excel tábla létrehozzása"));
    BitBtnAlbimport = new QPushButton(QStringLiteral("Albetét Import"));
    BitBtnVissza = new QPushButton(QStringLiteral("Vissza"));
    BitBtnSugo = new QPushButton(QStringLiteral("?"));
    BitBtnSugo->setToolTip(QStringLiteral("Hogyan használjam?"));
    // Without auto-default, pressing Enter in the count field does not click a button.
    for (QPushButton* b : {BitBtnExcelLetrehoz, BitBtnAlbimport, BitBtnVissza, BitBtnSugo})
        b->setAutoDefault(false);

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Kérem adja meg az importálandó albetétek számát")));
    count->addWidget(MaskEditAlbszam);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnExcelLetrehoz);
    buttons->addWidget(BitBtnAlbimport);
    buttons->addWidget(BitBtnVissza);
    buttons->addWidget(BitBtnSugo);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(count);
    lay->addLayout(buttons);
    lay->addWidget(new QLabel(QStringLiteral("A feldolgozás hosszabb ideig is eltarthat!\n"
                                             "Kérjük várjon.")));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(MaskEditAlbszam, &QLineEdit::textChanged, this, &TfrmAlbImport::MaskEditAlbszamChange);
    connect(BitBtnExcelLetrehoz, &QPushButton::clicked, this,
            &TfrmAlbImport::BitBtnExcelLetrehozClick);
    connect(BitBtnAlbimport, &QPushButton::clicked, this, &TfrmAlbImport::BitBtnAlbimportClick);
    connect(BitBtnVissza, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnSugo, &QPushButton::clicked, this, &TfrmAlbImport::BitBtnSugoClick);
    // This sets the starting state: with the field empty, only the import button is enabled.
    MaskEditAlbszamChange();
}

int TfrmAlbImport::UnitCount() const
{
    // Empty or unparsable text gives 0.
    return MaskEditAlbszam->text().trimmed().toInt();
}

void TfrmAlbImport::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus is set after the base show, so the cursor lands in the count field each time the
    // dialog appears.
    MaskEditAlbszam->setFocus();
}

void TfrmAlbImport::MaskEditAlbszamChange()
{
    const bool typed = !MaskEditAlbszam->text().trimmed().isEmpty();
    BitBtnExcelLetrehoz->setEnabled(typed);
    // The two buttons are mutually exclusive: a typed count means a template is wanted, and an
    // empty field means a filled template will be read back.
    BitBtnAlbimport->setEnabled(!typed);
}

void TfrmAlbImport::BitBtnExcelLetrehozClick()
{
    // `AlbImportClick` reads this flag after `exec()` returns. "Vissza" rejects without setting
    // it, so nothing is created.
    CreateRequested = true;
    accept();
}

void TfrmAlbImport::BitBtnAlbimportClick()
{
    TfrmEloirfeld frm(this, TfrmEloirfeld::UnitMode);
    frm.exec();
}

void TfrmAlbImport::BitBtnSugoClick()
{
    TRepAlbImpSugo rep;
    ReportFrame::printSequence(rep, this);
}

void AlbImportClick(QWidget* owner)
{
    TfrmAlbImport dlg(owner);
    dlg.exec();
    // Closing or "Vissza" leaves the flag false, and nothing more happens.
    if (!dlg.CreateRequested)
        return;
    const int n = dlg.UnitCount();
    QString name;
    // If the name lookup fails, `tryDb` returns false and the function stops before asking for any
    // path.
    if (!tryDb(owner, [&] {
            name = Session::conn()
                       .scalar(QStringLiteral("SELECT Nev FROM Thaz WHERE Id = ?"), {AktThazId})
                       .toString();
        }))
        return;
    // The yyyyMMdd_HHmmss stamp puts the creation time in the proposed name, so repeated exports
    // get distinct names.
    const QString stamp = WorkDate::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString proposed = QStringLiteral("Albetét_Import-") + stamp + QLatin1Char('-') +
                             ListExport::safeFilePart(name).trimmed() + QStringLiteral(".xlsx");
    bool temporary = false;
    // `temporary` is set by the path dialog. It decides whether a failed build deletes the file
    // afterwards.
    const QString path = ListExport::askWorkbookPath(
        owner, proposed, QStringLiteral("Albetét_Import-") + stamp, &temporary);
    // An empty path is reported with the same error message as a failed write.
    if (path.isEmpty()) {
        Dialogs::error(owner, QStringLiteral("Hiba az Excel tábla létrehozásában/írásában!"));
        return;
    }

    QString error;
    bool ok = false;
    {
        auto* bar = new TfrmProcbar(owner);
        // The bar's maximum is the template's column count, and the bar advances once per `step`
        // callback from `build`.
        bar->PbMax = UnitTemplate::ColCount;
        bar->PbMin = 0;
        bar->Label1->setText(QStringLiteral("Excel tábla létrehozása"));
        bar->show();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            ok = UnitTemplate::build(path, AktThazId, n, &error, [bar] {
                bar->StepIt();
                // Events are processed so the bar repaints, while user input is excluded so
                // nothing can be clicked mid-build.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const DbError& e) {
            logDbError(e, owner, "AlbImportClick");
            error = e.userText();
        }
        // The cursor is restored and the bar closed whether the build succeeded or threw.
        QGuiApplication::restoreOverrideCursor();
        bar->close();
    }
    if (!ok) {
        // Only a temporary file is deleted, so a path the user chose is not removed.
        if (temporary)
            QFile::remove(path);
        Dialogs::error(owner, QStringLiteral("Hiba az Excel tábla létrehozásában/írásában!"));
        return;
    }
    sheet::openForUser(path);
}
