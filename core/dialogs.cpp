#include "core/dialogs.h"

#include "core/dberror.h"
#include "core/frmsend.h"
#include "core/session.h"
#include "core/termination.h"
#include "platform/desktopopen.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace
{
struct State {
    bool test = false;
    QQueue<Dialogs::Answer> answers;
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

// The program's message box. Its text scrolls when the screen has no room for all of it, so
// a long message (the summary of a large import) keeps its buttons on the screen.
class MessageWindow : public QDialog
{
public:
    // The first button accepts, a second one rejects.
    MessageWindow(QWidget* parent, QStyle::StandardPixmap icon, const QString& title,
                  const QString& text, const QStringList& buttons)
        : QDialog(parent)
    {
        setWindowTitle(titleOr(title));
        auto* picture = new QLabel;
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(extent, extent));
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The keys are the buttons' alone: the text is chosen by the mouse and copied by Ctrl+C
        // but takes no focus, so Enter always presses the button that shows it.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFocusPolicy(Qt::NoFocus);
        m_label = label;
        m_area = new QScrollArea;
        m_area->setFocusPolicy(Qt::NoFocus);
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->setWidgetResizable(true);
        m_area->setWidget(label);
        // The buttons in the order given; each ends the box with its position + 1, so Esc
        // and the close box (0) stand for the last one. The focus starts on the first; Tab and
        // the arrows go round them, and Enter presses the one with the focus (auto-default).
        auto* box = new QHBoxLayout;
        box->addStretch(1);
        for (int i = 0; i < buttons.size(); ++i) {
            auto* b = new QPushButton(buttons[i]);
            b->setDefault(i == 0);
            if (i == 0)
                b->setFocus();
            connect(b, &QPushButton::clicked, this, [this, i] { done(i + 1); });
            box->addWidget(b);
        }
        auto* grid = new QGridLayout(this);
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
        grid->addWidget(m_area, 0, 1);
        grid->addLayout(box, 1, 0, 1, 2);
        fitToScreen(label, text);
    }

protected:
    // Ctrl+C copies the words chosen, or the whole message when none is.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Copy)) {
            const QString chosen = m_label->selectedText();
            QGuiApplication::clipboard()->setText(chosen.isEmpty() ? m_label->text() : chosen);
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    void fitToScreen(const QLabel* label, const QString& text)
    {
        const QScreen* where = parentWidget() ? parentWidget()->screen() : screen();
        const QRect avail = where->availableGeometry();
        // A tenth of the screen is left for the window's frame.
        const QSize room(avail.width() * 9 / 10, avail.height() * 9 / 10);
        // As wide as the longest line, up to half the screen: longer lines wrap.
        const QFontMetrics fm(label->font());
        int longest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            longest = std::max(longest, fm.horizontalAdvance(line) + 1);
        const int width =
            std::min(std::max(longest, fm.averageCharWidth() * 30), std::max(avail.width() / 2, 1));
        QSize area(width, label->heightForWidth(width));
        QSize whole = sizeWith(area);
        if (whole.height() > room.height()) {
            area.setHeight(
                std::max(area.height() - (whole.height() - room.height()), fm.height() * 3));
            area.setWidth(area.width() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area));
            whole = sizeWith(area);
        }
        resize(whole.boundedTo(room));
    }
    // The window's size with the text's area of the given size.
    QSize sizeWith(const QSize& area)
    {
        m_area->setFixedSize(area);
        const QSize whole = sizeHint();
        m_area->setMinimumSize(0, 0);
        m_area->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return whole;
    }

    QLabel* m_label = nullptr;
    QScrollArea* m_area = nullptr;
};

// The position of the button that answered (the last one for Esc or the close box).
int showMessage(QWidget* parent, QStyle::StandardPixmap icon, const QString& title,
                const QString& text, const QStringList& buttons = {QStringLiteral("OK")})
{
    MessageWindow box(parent, icon, title, text, buttons);
    const int r = box.exec();
    return r > 0 ? r - 1 : int(buttons.size()) - 1;
}

// A letter or list written to a file that no program on the machine opens: the user is told
// where it is, so that it can be opened or copied by hand. Set before main() runs, so that
// every program with windows says it.
[[maybe_unused]] const bool kOpenFailureReported = [] {
    DesktopOpener::setFailureReport([](const QString& path) {
        Dialogs::warning(QApplication::activeWindow(),
                         QStringLiteral("A fájl elkészült, de nem nyitható meg: a gépen nincs "
                                        "hozzá beállított program.\nA fájl helye: %1")
                             .arg(QDir::toNativeSeparators(path)));
    });
    return true;
}();

} // namespace

void Dialogs::info(QWidget* parent, const QString& text, const QString& title)
{
    if (silenced(text))
        return;
    const BusyPause pause;
    record("info", text);
    if (!st().test)
        showMessage(parent, QStyle::SP_MessageBoxInformation, title, text);
}

void Dialogs::warning(QWidget* parent, const QString& text, const QString& title)
{
    if (silenced(text))
        return;
    const BusyPause pause;
    record("warning", text);
    if (!st().test)
        showMessage(parent, QStyle::SP_MessageBoxWarning, title, text);
}

void Dialogs::error(QWidget* parent, const QString& text, const QString& title)
{
    if (silenced(text))
        return;
    const BusyPause pause;
    record("error", text);
    if (!st().test)
        showMessage(parent, QStyle::SP_MessageBoxCritical, title, text);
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
        return !st().answers.isEmpty() && st().answers.dequeue() == Answer::Yes;
    return showMessage(parent, QStyle::SP_MessageBoxQuestion, title, text, {first, second}) == 0;
}

Dialogs::Answer Dialogs::yesNoCancel(QWidget* parent, const QString& text, const QString& title)
{
    // While the program ends the window goes without its changes.
    if (silenced())
        return Answer::No;
    const BusyPause pause;
    record("question", text);
    if (st().test)
        return st().answers.isEmpty() ? Answer::No : st().answers.dequeue();
    const Answer answers[] = {Answer::Yes, Answer::No, Answer::Cancel};
    return answers[showMessage(
        parent, QStyle::SP_MessageBoxQuestion, title, text,
        {QStringLiteral("Igen"), QStringLiteral("Nem"), QStringLiteral("Mégsem")})];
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
    st().answers.enqueue(yes ? Answer::Yes : Answer::No);
}

void Dialogs::pushCancel()
{
    st().answers.enqueue(Answer::Cancel);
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
