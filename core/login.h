#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Login dialog "Belépés: <computer name>": login name and password.
class Tlogin : public QDialog
{
    Q_OBJECT
public:
    explicit Tlogin(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // name
    QLineEdit* Edit2 = nullptr; // password
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
};

// Asks a new password twice. The start-up uses it while the administrator's password is
// empty; nothing goes on until one is set.
class TfrmUjJelszo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUjJelszo(QWidget* parent = nullptr);
    QString password() const;

    QLabel* Info = nullptr;
    QLineEdit* Edit1 = nullptr; // new password
    QLineEdit* Edit2 = nullptr; // the same again
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

public Q_SLOTS:
    void OKbtnClick();
};

namespace Login
{

inline constexpr char kRefused[] =
    "A program nem tudta beléptetni a dolgozót! Kérem ellenőrizze a nevet és a jelszót!";
inline constexpr char kInactive[] = "Csak aktiv dolgozó léphet be!";
inline constexpr char kAdminPasswordEmpty[] =
    "A rendszergazda jelszava üres. Kérem, adjon meg új jelszót!";
inline constexpr char kPasswordRequired[] = "A jelszó megadása kötelező!";
inline constexpr char kPasswordsDiffer[] = "A két jelszó nem egyezik!";

inline constexpr int kAdminUserId = 1;

enum class Result { Ok, UnknownName, Inactive, WrongPassword };

struct Outcome {
    Result result = Result::UnknownName;
    int userId = 0;
};

// Checks a typed name (any letter case) and password (exact) against DOLGOZO. An old
// clear-text password that matches is replaced by its hash.
Outcome check(const QString& name, const QString& password);

// The operating system's user name ($USER, else $LOGNAME), proposed as the login name.
QString systemUserName();

// Stores the hash of a new password for the employee.
void setPassword(int userId, const QString& password);

// The administrator (employee 1) exists and has an empty password.
bool adminPasswordEmpty();

// The login of the start-up (run only with login on): a new administrator password when
// it is empty, the login dialog, the check. Sets AktLoginNev and AktUserId. A refusal
// closes the connection and tells why; false when refused or cancelled.
bool run(QWidget* parent = nullptr);

} // namespace Login
