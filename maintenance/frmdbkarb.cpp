/*
 * The maintenance window. Start looks up gbak and runs DbMaintenance, showing its lines in the
 * memo, then reports the result and asks for a restart; a timer animates the working label
 * meanwhile. Both buttons and Esc are dead during the run. Afterwards Start stays disabled, so
 * Vissza closes the window and calls the quit function, which setQuitFunction can replace.
 */
#include "maintenance/frmdbkarb.h"

#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "maintenance/bankreposting.h"
#include "maintenance/dbmaintenance.h"
#include "maintenance/gbak.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QString kWorking = QStringLiteral("Dolgozom, kérem várjon");
const QString kStartText =
    QStringLiteral("A művelet hosszabb ideig is eltarthat, megszakítani nem szabad!");

std::function<void()>& quitFunction()
{
    // The default ends the event loop with code 0. setQuitFunction replaces it for the whole
    // process.
    static std::function<void()> f = [] { QCoreApplication::exit(0); };
    return f;
}
} // namespace

void TFrmDbKarb::setQuitFunction(std::function<void()> f)
{
    // An empty function brings back the default exit rather than leaving nothing to call.
    quitFunction() = f ? std::move(f) : [] { QCoreApplication::exit(0); };
}

TFrmDbKarb::TFrmDbKarb(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Adatbázis karbantartása"));
    // Leaves out the close button, so the window closes only through Vissza or Esc, and both go
    // through the reject logic.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    resize(640, 480);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Label2 = new QLabel(QStringLiteral("Karbantartás előtt minden esetben készítsen mentést, "
                                       "mert egy esetleges\nadatvesztésért semmilyen "
                                       "felelősséget nem vállalunk!"),
                        this);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    Label1 = new QLabel(kStartText, this);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);

    bt_konyvel = new QPushButton(QStringLiteral("Könyvel"), this);
    // Hidden here and never shown in this file. Its click runs the bank reposting.
    bt_konyvel->hide();
    OK = new QPushButton(QStringLiteral("Start"), this);
    BackBtn = new QPushButton(QStringLiteral("Vissza"), this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);

    auto* buttons = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(bt_konyvel);
    left->addWidget(OK);
    buttons->addLayout(left);
    buttons->addStretch();
    buttons->addWidget(BackBtn, 0, Qt::AlignBottom);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Memo1, 1);
    lay->addWidget(Label2);
    lay->addWidget(Label1);
    lay->addLayout(buttons);

    connect(OK, &QPushButton::clicked, this, &TFrmDbKarb::OKClick);
    connect(BackBtn, &QPushButton::clicked, this, &TFrmDbKarb::BackBtnClick);
    connect(bt_konyvel, &QPushButton::clicked, this, &TFrmDbKarb::bt_konyvelClick);
    connect(Timer1, &QTimer::timeout, this, &TFrmDbKarb::Timer1Timer);
}

void TFrmDbKarb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QWidget* owner = parentWidget()) {
        // Follows the owner's minimized or maximized state, so the window opens the way its owner
        // is shown.
        const Qt::WindowStates st = owner->window()->windowState();
        if (st & Qt::WindowMinimized)
            setWindowState(Qt::WindowMinimized);
        else if (st & Qt::WindowMaximized)
            setWindowState(Qt::WindowMaximized);
    }
    OK->setFocus();
}

QString TFrmDbKarb::nextDots(const QString& label)
{
    const int dot = label.indexOf(QLatin1Char('.'));
    // Cycles the dots: "...." (the first working text) gives ".", and each tick adds one dot up to
    // four, so "." gives "..".
    QString dots = (dot < 0 ? QString() : label.mid(dot)) + QLatin1Char('.');
    if (dots.size() > 4)
        dots = QStringLiteral(".");
    return kWorking + dots;
}

void TFrmDbKarb::Timer1Timer()
{
    // Once the result text has replaced the label, ticks leave it alone.
    if (Label1->text().contains(QLatin1String("Dolgozom")))
        Label1->setText(nextDots(Label1->text()));
}

void TFrmDbKarb::addLine(const QString& line)
{
    Memo1->appendPlainText(line);
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TFrmDbKarb::OKClick()
{
    Label1->setText(kWorking + QStringLiteral("...."));
    Timer1->start();
    // Paints the working text before the lookup and the long run block the event loop.
    QApplication::processEvents();

    QString tool;
    switch (Gbak::find(&tool)) {
    case Gbak::Lookup::NoPath:
        Dialogs::error(this, QStringLiteral("Hiba! A Firebird elérési útvonala nem található."));
        return;
    case Gbak::Lookup::Missing:
        Dialogs::error(this,
                       QStringLiteral("Hiba! Egy szükséges Firebird összetevő nem található."));
        return;
    case Gbak::Lookup::Found:
        break;
    }

    // From here Esc and both buttons do nothing until the run returns.
    OK->setEnabled(false);
    BackBtn->setEnabled(false);
    DbMaintenance::prepareData();
    QApplication::processEvents();

    const QString dataSource =
        dm && !dm->DbPath.isEmpty() ? dm->DbPath : Session::conn().dataSource();
    DbMaintenance m(tool, dataSource, [this](const QString& l) { addLine(l); });
    const DbMaintenance::Outcome r = m.run();
    // A refusal changed nothing, so the buttons are enabled again and Start can be pressed once
    // more.
    if (r == DbMaintenance::Outcome::Refused) {
        Dialogs::error(this, m.errorText());
        OK->setEnabled(true);
        BackBtn->setEnabled(true);
        return;
    }

    Label1->hide();
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(r == DbMaintenance::Outcome::Done ? QStringLiteral("Karbantartás kész!")
                                                      : QStringLiteral("Karbantartás sikertelen!"));
    Label1->show();
    Timer1->stop();
    if (r != DbMaintenance::Outcome::Done)
        Dialogs::error(this, m.errorText());
    Dialogs::info(this, QStringLiteral("A biztonságos üzemelés érdekében a program kilép!\n"
                                       "Kérem indítsa újra."));
    // Start stays disabled, so Vissza now closes the window and quits the program.
    BackBtn->setEnabled(true);
}

void TFrmDbKarb::BackBtnClick()
{
    // Before any run has been started, Vissza only closes the window.
    if (OK->isEnabled()) {
        QDialog::reject();
        return;
    }
    QDialog::reject();
    quitFunction()();
}

void TFrmDbKarb::reject()
{
    // Esc is "Vissza"; nothing closes the window while it works.
    if (BackBtn->isEnabled())
        BackBtnClick();
}

void TFrmDbKarb::bt_konyvelClick()
{
    BankReposting::run(this);
}
