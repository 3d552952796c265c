#pragma once

#include "core/controls/findfilter.h"

#include <QPointer>
#include <QWidget>

class Dataset;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// The small stay-on-top window that searches one column of a grid's dataset, or narrows
// the dataset by a condition on that column. Each data grid owns one; the pick-list dialog
// opens one over its own view.
class TfrmFilter : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Find, Filter };

    explicit TfrmFilter(QWidget* parent = nullptr);

    // Links the window to a dataset column and its view; grid may be any item view (a
    // TMTDBGrid lends its replaceable texts).
    void setup(Dataset* ds, const QString& field, QAbstractItemView* grid, Mode mode);
    Mode mode() const { return m_mode; }
    QString field() const { return m_field; }
    Dataset* dataset() const { return m_ds; }

    // The grid's "Visszaállítás": offered while the dataset still holds the filter this
    // window set last.
    bool restoreAvailable() const;
    void restoreFilter();

    // The three actions, as Enter, Down and Up in the entries run them.
    bool findFirst();
    bool findNext();
    bool findPrior();
    bool applyFilter();

    QCheckBox* CheckBox1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QLineEdit* MaskEdit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* MaskEdit2;
    QLineEdit* MaskEdit3;

    static bool isRed(const QLineEdit* e);

public Q_SLOTS:
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum Layout { TextLayout, DateLayout, NumberRange, DateRange };
    void FormShow();
    void layoutEntries();
    void handleKey(QLineEdit* entry, int key);
    QLineEdit* visibleEntry() const;
    void setRed(QLineEdit* e, bool red);
    QString searchText() const;
    FindFilter::MatchMode matchMode() const;
    bool find(int from, int step);
    void putBackLastFilter();
    void focusGrid();

    Dataset* m_ds = nullptr;
    QString m_field;
    QPointer<QAbstractItemView> m_grid;
    Mode m_mode = Find;
    Layout m_layout = TextLayout;
    QWidget* m_bar = nullptr;

    // The filter as this window last saw or set it, the one to go back to, and whether
    // this window changed it since.
    std::function<bool(const Dataset&, int)> m_lastFilter;
    int m_lastVersion = -1;
    std::function<bool(const Dataset&, int)> m_baseFilter;
    bool m_changed = false;
};
