/*
 * Builds the two start-up dialogs and runs the login against the DOLGOZO table. run first checks
 * whether the stored password of employee kAdminUserId verifies against an empty text. If it does,
 * TfrmUjJelszo must be accepted, and its password is hashed and stored before the login dialog
 * appears. Tlogin then supplies the name and password. check finds the row by name in any letter
 * case and verifies the password through PasswordHash, rehashing an old clear-text one. Success
 * fills AktUserId. A refusal clears AktLoginNev, closes the session's connection and shows the
 * reason.
 */
#include "core/login.h"

#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/passwordhash.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace
{

void makePasswordEdit(QLineEdit* e)
{
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
}

// Builds the OK/Mégsem row shared by both dialogs and hands the buttons back through the
// out-parameters, so each dialog connects OK to its own handler; only Mégsem is wired here, to
// reject.
QHBoxLayout* buttonRow(QDialog* d, QPushButton** ok, QPushButton** cancel)
{
    *ok = new QPushButton(QStringLiteral("OK"), d);
    *cancel = new QPushButton(QStringLiteral("Mégsem"), d);
    (*ok)->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*cancel);
    QObject::connect(*cancel, &QPushButton::clicked, d, &QDialog::reject);
    return row;
}

} // namespace

Tlogin::Tlogin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Belépés: ") + QSysInfo::machineHostName().left(15));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    makePasswordEdit(Edit2);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Név"), Edit1);
    form->addRow(QStringLiteral("Jelszó"), Edit2);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttonRow(this, &OKbtn, &Cancelbtn));
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);
    // The system user name is proposed; when there is one, the cursor starts in the password
    // field.
    Edit1->setText(Login::systemUserName());
    if (!Edit1->text().isEmpty())
        Edit2->setFocus();
}

TfrmUjJelszo::TfrmUjJelszo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rendszergazda jelszó"));
    Info = new QLabel(QString::fromUtf8(Login::kAdminPasswordEmpty), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    makePasswordEdit(Edit1);
    makePasswordEdit(Edit2);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Új jelszó"), Edit1);
    form->addRow(QStringLiteral("Új jelszó még egyszer"), Edit2);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Info);
    box->addLayout(form);
    box->addLayout(buttonRow(this, &OKbtn, &Cancelbtn));
    // OK goes through OKbtnClick rather than straight to accept, so the dialog closes only after
    // the checks there pass.
    connect(OKbtn, &QPushButton::clicked, this, &TfrmUjJelszo::OKbtnClick);
}

QString TfrmUjJelszo::password() const
{
    return Edit1->text();
}

void TfrmUjJelszo::OKbtnClick()
{
    // An empty password would make adminPasswordEmpty true again at the next start, so it is
    // refused here.
    if (Edit1->text().isEmpty()) {
        Dialogs::info(this, QString::fromUtf8(Login::kPasswordRequired));
        Edit1->setFocus();
        return;
    }
    if (Edit1->text() != Edit2->text()) {
        Dialogs::info(this, QString::fromUtf8(Login::kPasswordsDiffer));
        // Only the repetition is cleared; the first entry stays for another try.
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    accept();
}

namespace Login
{

QString systemUserName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

Outcome check(const QString& name, const QString& password)
{
    Session& s = Session::conn();
    const RowSet rs = s.select(
        QStringLiteral("select user_id, loginnev, jelszo, aktiv from dolgozo order by user_id"));
    // Every employee is read and compared here, so the case-insensitive match is done in code; of
    // names differing only in case, the lowest user_id wins.
    int row = -1;
    for (int i = 0; i < rs.size(); ++i) {
        if (QString::compare(rs.value(i, QStringLiteral("LOGINNEV")).toString(), name,
                             Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    Outcome out;
    if (row < 0)
        return out;
    // userId is filled before the activity and password checks, so Inactive and WrongPassword
    // outcomes carry it too.
    out.userId = rs.value(row, QStringLiteral("USER_ID")).toInt();
    if (rs.value(row, QStringLiteral("AKTIV")).toInt() != 1) {
        out.result = Result::Inactive;
        return out;
    }
    const QString stored = rs.value(row, QStringLiteral("JELSZO")).toString();
    if (!PasswordHash::verify(password, stored)) {
        out.result = Result::WrongPassword;
        return out;
    }
    out.result = Result::Ok;
    if (!PasswordHash::isHash(stored)) {
        // An old clear-text password: keep only its hash from now on. A failure here
        // must not refuse a valid login; the next login tries again.
        try {
            setPassword(out.userId, password);
        } catch (const DbError& e) {
            logDbError(e, nullptr, "hash of an old clear-text password");
        }
    }
    return out;
}

void setPassword(int userId, const QString& password)
{
    Session& s = Session::conn();
    Transaction tr(s);
    s.exec(QStringLiteral("update dolgozo set jelszo = ? where user_id = ?"),
           {PasswordHash::hash(password), userId});
    tr.commit();
}

bool adminPasswordEmpty()
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select jelszo from dolgozo where user_id = ?"), {kAdminUserId});
    // A missing administrator row gives false; the single selected column is the stored password
    // text.
    return !rs.isEmpty() && PasswordHash::verify(QString(), rs.rows[0][0].toString());
}

bool run(QWidget* parent)
{
    // Cancelling the new-password dialog ends the start-up with false before anyone can log in.
    if (adminPasswordEmpty()) {
        TfrmUjJelszo ask(parent);
        if (ask.exec() != QDialog::Accepted)
            return false;
        setPassword(kAdminUserId, ask.password());
    }
    QString name;
    QString password;
    {
        // The dialog lives in its own block, so it is gone before the database check and any
        // message box.
        Tlogin dlg(parent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        name = dlg.Edit1->text();
        password = dlg.Edit2->text();
    }
    AktLoginNev = name;
    const Outcome o = check(name, password);
    if (o.result == Result::Ok) {
        AktUserId = o.userId;
        return true;
    }
    AktLoginNev.clear();
    Session::conn().close();
    // UnknownName and WrongPassword share one message, so the text does not tell which of the two
    // failed.
    Dialogs::info(parent, QString::fromUtf8(o.result == Result::Inactive ? kInactive : kRefused));
    return false;
}

} // namespace Login
