#pragma once

#include "core/emptydate.h"

#include <QDate>
#include <QDateEdit>

// The date field of the edit panels: "yyyy.mm.dd" with a calendar that F2 opens. Enter and
// Down move to the next control and Up to the previous one (Shift reverses), as in every other
// field; they never step the date. The empty date 1899.12.30 shows as an empty field.
//
// Typing works part by part: digits fill the part (year, month, day) under the cursor and
// move on to the next one when it is full, so "2026.02.01" and "20260201" both give that
// date; a separator ends a part typed short ("2026.2.1"); a selected part is replaced by
// what is typed. Keys that run past the day after typing began in the month or the day were
// a whole date: they are read again from its year, so a whole date typed gives that date
// wherever the cursor stood. A date that does not exist is reported when the field is left,
// and the field keeps its previous date. Tab leaves the field. An empty field opens its
// calendar at today.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    explicit DateEdit(const QDate& d, QWidget* parent = nullptr);
    void showCalendar();

    // The date shown; a null QDate when the field is empty.
    QDate value() const;
    // A null or invalid date (or the empty date) empties the field.
    void setValue(const QDate& d);
    bool isEmpty() const { return !value().isValid(); }
    // The date as a procedure parameter: NULL when the field is empty.
    QVariant param() const { return isEmpty() ? QVariant() : QVariant(value()); }
    // True while typed parts do not (yet) make a date; leaving the field reports it.
    bool typingPending() const { return m_pending; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    bool partTyping() const;
    int partAt(int pos) const;
    int partUnderCursor() const;
    bool userMovedCursor() const;
    void beginTyping();
    // Typing starts anew in `part`: the keys of a possible whole date are counted from here.
    void restartAt(int part);
    void typeWhole(QString keys); // a copy: the keys are counted again
    void typeDigit(QChar c);
    void typeSeparator();
    void clearPart(bool backspace);
    void completePart();
    void moveToPart(int part);
    void apply();
    QString partsText() const;
    void showParts();
    void showValue();
    void selectPart(int part);
    // Ends typing: a date made of the parts is kept, an empty field is kept; anything else
    // is reported (when `report`) and the date held before typing comes back.
    void finishTyping(bool report);
    void calendarAtToday();

    QString m_part[3];
    bool m_typing = false;   // the parts hold what is being typed
    bool m_pending = false;  // the shown text is not the date held
    bool m_fresh = true;     // the next digit starts its part anew
    bool m_advanced = false; // the last digit filled its part: a separator now is redundant
    bool m_committing = false;
    bool m_raw = false; // the parts are being shown as typed
    int m_cur = 0;      // the part receiving digits
    int m_leftPos = -1; // where typing left the cursor
    int m_leftLen = 0;
    QDate m_before;         // the date held when typing began
    int m_start = 0;        // the part typing began in
    QString m_keys;         // the keys typed since, separators as '.'
    bool m_pastEnd = false; // the day is filled and typing ran past it
    bool m_replaying = false;
};
