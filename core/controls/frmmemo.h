#pragma once

#include <QPointer>
#include <QWidget>

class Dataset;
class QAction;
class QComboBox;
class QFontComboBox;
class QPlainTextEdit;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

// The grid's memo viewer: the current record's memo field in a plain editor, or in a rich
// text editor with a formatting tool bar. Changes go to the dataset's row in memory; the
// window that owns the dataset saves them.
class TfrmMemo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMemo(QWidget* grid);

    void bind(Dataset* ds, const QString& field, bool rich, bool readOnly);
    QString boundField() const { return m_field; }
    bool isRich() const { return m_rich; }

    QPlainTextEdit* DBMemo1;
    QWidget* Panel1;
    QToolBar* ToolBar1;
    QTextEdit* RichEdit;
    QFontComboBox* ComboFont;
    QComboBox* ComboFontSize;
    QAction* acBold;
    QAction* acItalic;
    QAction* acUnderline;
    QAction* acColor;
    QAction* acFont;
    QAction* acLeftAligned;
    QAction* acCentered;
    QAction* acRightAligned;
    QAction* acNumbering;

public Q_SLOTS:
    void ClearAllClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load();
    void store();
    void mergeFormat(const QTextCharFormat& f);
    void followSelection();

    QWidget* m_grid;
    QPointer<Dataset> m_ds;
    QString m_field;
    bool m_rich = false;
    bool m_loading = false;
};
