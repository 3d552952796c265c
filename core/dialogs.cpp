#include "core/dialogs.h"

#include "core/dberror.h"
#include "core/frmsend.h"
#include "core/session.h"
#include "core/termination.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QQueue>

namespace {
struct State
{
    bool test = false;
    QQueue<bool> answers;
    QQueue<QString> files;
    QQueue<QString> texts;
    QStringList shown;
    std::function<void(const QString&)> showing;
};
State& st()
{
    static State s;
    return s;
}
QString titleOr(const QString& t)
{
    return t.isEmpty() ? QStringLiteral("Zembolite") : t;
}
// While the program ends nothing may wait for the user.
bool silenced(const QString& = {})
{
    return Termination::requested();
}
void record(const char* kind, const QString& text)
{
    const QString line = QString::fromLatin1(kind) + QStringLiteral(": ") + text;
    st().shown << line;
    if (st().showing)
        st().showing(line);
}
} // namespace

void Dialogs::info(QWidget* parent, const QString& text, const QString& title)
{
    if (silenced(text))
        return;
    const BusyPause pause;
    record("info", text);
    if (!st().test)
        QMessageBox::information(parent, titleOr(title), text);
}

void Dialogs::warning(QWidget* parent, const QString& text, const QString& title)
{
    if (silenced(text))
        return;
    const BusyPause pause;
    record("warning", text);
    if (!st().test)
        QMessageBox::warning(parent, titleOr(title), text);
}

void Dialogs::error(QWidget* parent, const QString& text, const QString& title)
{
    if (silenced(text))
        return;
    const BusyPause pause;
    record("error", text);
    if (!st().test)
        QMessageBox::critical(parent, titleOr(title), text);
}

QString Dialogs::deleteQuestion()
{
    return QStringLiteral("Biztosan törölni akarja a kijelölt rekordot?");
}

bool Dialogs::askDelete(QWidget* parent)
{
    return yesNo(parent, deleteQuestion());
}

bool Dialogs::yesNo(QWidget* parent, const QString& text, const QString& title)
{
    return choose(parent, text, QStringLiteral("Igen"), QStringLiteral("Nem"), title);
}

bool Dialogs::choose(QWidget* parent, const QString& text, const QString& first,
                     const QString& second, const QString& title)
{
    if (silenced())
        return false;
    const BusyPause pause;
    record("question", text);
    if (st().test)
        return st().answers.isEmpty() ? false : st().answers.dequeue();
    QMessageBox box(QMessageBox::Question, titleOr(title), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(first);
    box.button(QMessageBox::No)->setText(second);
    return box.exec() == QMessageBox::Yes;
}

bool Dialogs::inputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                         QString& value)
{
    if (silenced())
        return false;
    const BusyPause pause;
    record("input", prompt);
    if (st().test) {
        if (st().texts.isEmpty())
            return false;
        value = st().texts.dequeue();
        return true;
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

QString Dialogs::getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                 const QString& filter, QString* selectedFilter)
{
    if (silenced())
        return {};
    const BusyPause pause;
    if (st().test)
        return st().files.isEmpty() ? QString() : st().files.dequeue();
    return QFileDialog::getSaveFileName(parent, caption, path, filter, selectedFilter);
}

QString Dialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter)
{
    if (silenced())
        return {};
    const BusyPause pause;
    if (st().test)
        return st().files.isEmpty() ? QString() : st().files.dequeue();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Dialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (silenced())
        return {};
    const BusyPause pause;
    if (st().test)
        return st().files.isEmpty() ? QString() : st().files.dequeue();
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

void Dialogs::setTestMode(bool on)
{
    st().test = on;
}

bool Dialogs::testMode()
{
    return st().test;
}

void Dialogs::setShowingHook(std::function<void(const QString&)> hook)
{
    st().showing = std::move(hook);
}

void Dialogs::pushAnswer(bool yes)
{
    st().answers.enqueue(yes);
}

void Dialogs::pushFileName(const QString& name)
{
    st().files.enqueue(name);
}

void Dialogs::pushText(const QString& text)
{
    st().texts.enqueue(text);
}

QStringList Dialogs::shown()
{
    return st().shown;
}

QString Dialogs::lastShown()
{
    return st().shown.isEmpty() ? QString() : st().shown.last();
}

void Dialogs::clearShown()
{
    st().shown.clear();
    st().answers.clear();
    st().files.clear();
    st().texts.clear();
}
