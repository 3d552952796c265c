#pragma once

#include "platform/report/numberformat.h"

#include <QLineEdit>

enum TEditType { etBinary, etFloat, etCurrency, etHex, etInteger, etString };
enum TStringCharSet { scFull, scAlpha, scDigit, scTime, scDate };

// An edit box for one number (binary, floating-point, currency, hexadecimal or integer) or
// a text of one character class: typing filters, limits, colours for focus and error, and
// Enter/Up/Down moving between the controls of a dialog. A read-only field stays out of Tab,
// Enter and the mouse passing over; a click gives it the focus (FieldFocus) and it takes no
// keys. A value the program writes while the field has the focus and nothing was typed there
// is selected, so that what is typed replaces it. Numbers show as the lists show them
// (NumberFormat: blank grouping, decimal comma) and read back with or without separators;
// a disabled field draws its number in the text colour, not in the faint disabled grey.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment FocusAlignment = Qt::AlignRight | Qt::AlignVCenter;
    Qt::Alignment NoFocusAlignment() const { return m_noFocusAlignment; }
    void setNoFocusAlignment(Qt::Alignment a);
    int Precision = 15;
    int Decimals = 2;
    int FocusWidthInc = 0;
    TEditType EditType() const { return m_editType; }
    void setEditType(TEditType t);
    bool NextDialogOnEnter = true;
    bool DialogOnCursorKeys = true;
    int NextPriorStep = 1;
    // The mouse entering the field gives it the focus (not to a read-only field). A focus
    // taken so is given up when the next press lands on a widget that takes no focus by a
    // click, so that keys typed after that click go nowhere rather than into this field.
    bool AutoFocus = true;
    bool LimitCheck = false;
    double Min = 0;
    double Max = 2147483647;
    // Invalid colours stand for the window colour.
    QColor FocusColor() const { return m_focusColor; }
    void setFocusColor(const QColor& c);
    QColor NoFocusColor() const { return m_noFocusColor; }
    void setNoFocusColor(const QColor& c);
    QColor ErrorColor() const { return m_errorColor; }
    void setErrorColor(const QColor& c);
    TStringCharSet StringCharSet() const { return m_charSet; }
    void setStringCharSet(TStringCharSet s) { m_charSet = s; }

    // The value the text stands for; *ok false (and 0) when the text does not convert.
    double GetValue(bool* ok = nullptr) const;
    void SetValue(double v);
    double Value() const { return GetValue(); }
    qint64 wholeValue(bool* ok = nullptr) const;

    // Checks the text and writes it back in the type's format; false after a failed check.
    // A number the columns cannot keep exactly (ValueCheck) is refused with a message and the
    // field goes back to the value it held: nothing typed is ever kept rounded.
    bool CheckAndFormat();
    bool hasError() const { return m_error; }
    bool accepts(QChar c) const;

    // The largest value (either sign) the database column behind the field holds, when it is
    // less than every number column holds (ValueCheck); 0: no limit of its own.
    double ColumnMost = 0;

    // A floating-point edit for one kind of value: its decimals and display format.
    void setKind(NumberFormat::Kind kind);

    // The most characters the user may type. A number's formatted text (separators, decimals,
    // currency) may be longer and is never cut to it.
    void setMaxLength(int n);
    int maxLength() const { return m_limit; }

Q_SIGNALS:
    void OnInvalidValue();
    void OnLimitMin();
    void OnLimitMax();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setHoverFocus(bool on);
    double shownValue(double v) const;
    void clearTyped();
    enum CheckResult { Valid, Invalid, OutOfLimits, NotKept };
    CheckResult check();
    void updateColors();
    void writeText(const QString& t);
    int digitsWidth(int whenUnlimited) const;
    bool isFormattedNumber() const { return m_editType == etFloat || m_editType == etCurrency; }
    void applyLimit();
    QString numberMask() const;

    TEditType m_editType = etInteger;
    TStringCharSet m_charSet = scFull;
    Qt::Alignment m_noFocusAlignment = Qt::AlignRight | Qt::AlignVCenter;
    QColor m_focusColor;
    QColor m_noFocusColor;
    QColor m_errorColor = Qt::red;
    bool m_error = false;
    bool m_typing = false;
    bool m_writing = false;
    bool m_typed = false; // the clerk changed the text since the focus came
    int m_limit = 32767;
    int m_shownDecimals = -1; // decimals always shown; -1: all of Decimals
    double m_held = 0;        // the last value accepted or set, restored after a refusal
    QString m_refusal;        // why the last check refused the number (NotKept)
    // The text selected as the focus came stays selected by the first click, so that what is
    // typed next replaces it; a further click places the cursor.
    bool m_keepSelection = false;
    bool m_pressKept = false; // that click is held: small moves with the button down select nothing
    QPoint m_pressAt;
    bool m_hovered = false; // the focus came by the mouse entering; nothing clicked or typed since
    Qt::FocusPolicy m_writablePolicy = Qt::StrongFocus; // restored when read-only ends
};
