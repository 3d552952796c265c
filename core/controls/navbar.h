#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class Dataset;
class QToolButton;

// The record-navigation bar of every list: "|<", "<", ">", ">|" (or their icons) with the
// hints "Első tétel"... or "Első"... Bound to a dataset, a click moves it and the bar follows
// its position: first and prior are off at the first row, next and last at the last one, all
// four off on an empty or closed list. What is not a dataset (a page of items, a sheet) leaves
// the bar unbound, listens to moved() and tells the bar where it is with setState().
class NavBar : public QWidget
{
    Q_OBJECT
public:
    enum Move { First, Prior, Next, Last };
    Q_ENUM(Move)
    enum class Hints { Item, Short }; // "Első tétel" or "Első"
    enum class Look { Marks, Icons }; // "|<" or the media icons
    // Where the ends are: the current row at either end, or only once the dataset has been
    // moved onto them (its bof/eof marks; a step that reaches the last row leaves "next" on).
    enum class Ends { Row, Marks };

    explicit NavBar(QWidget* parent, Dataset* ds = nullptr, Hints hints = Hints::Item,
                    Look look = Look::Marks);

    void setDataset(Dataset* ds);
    Dataset* dataset() const { return m_ds; }
    void setEnds(Ends ends);

    QToolButton* button(Move m) const { return m_buttons[m]; }
    const QList<QToolButton*>& buttons() const { return m_buttons; }
    // Hands the four buttons to a window's own names for them.
    void handOut(QToolButton*& first, QToolButton*& prior, QToolButton*& next,
                 QToolButton*& last) const;

    // All four off while held (the window edits a row); released, the bar follows again.
    void setHeld(bool held);
    bool held() const { return m_held; }
    // Sets the buttons from the bound dataset's position.
    void follow();
    // The position of what an unbound bar moves.
    void setState(bool atStart, bool atEnd);

    // Moves a dataset as a button does (a closed one stays as it is).
    static void move(Dataset* ds, Move m);
    // The buttons' state a dataset's position gives (closed or empty: both ends).
    static bool atStart(const Dataset* ds, Ends ends = Ends::Row);
    static bool atEnd(const Dataset* ds, Ends ends = Ends::Row);

    // A text-only tool button of a list's bar ("Új", "Javít"...), named for the tests.
    static QToolButton* textButton(QWidget* parent, const QString& name, const QString& caption);

Q_SIGNALS:
    // A button was pressed; a bound dataset has already moved.
    void moved(NavBar::Move m);

private:
    void apply();

    QPointer<Dataset> m_ds;
    QList<QToolButton*> m_buttons;
    QList<QMetaObject::Connection> m_follow;
    Ends m_ends = Ends::Row;
    bool m_held = false;
    bool m_atStart = true;
    bool m_atEnd = true;
};
