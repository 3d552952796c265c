#pragma once

#include "core/controls/mtdbgrid.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <utility>

class Dataset;
class NavBar;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// What the day and document list windows (bank, cash desk, invoices, vouchers) share: tool
// bars whose buttons a key presses only while they are enabled, the incremental search of the
// lists with its label, and the focused list drawn in the info colour. The window owns its
// lists.
class DayListWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel* KeresLabel = nullptr;
    QLineEdit* Kereses = nullptr;

    // Presses a button the way a key does: only while it is enabled (none: nothing).
    static void press(QToolButton* b);

protected:
    // The three texts of the search label: at opening, while searching, after a search.
    DayListWindow(QWidget* parent, const char* searchIdle, const char* searchActive,
                  const char* searchEnded);
    ~DayListWindow() override;

    static QToolButton* button(QHBoxLayout* bar, QWidget* parent, const char* text,
                               const char* hint = nullptr);
    // A list's tool bar: "Első/Előző/Következő/Utolsó tétel" moving in the list, then "Új",
    // "Javít", "Megtekint" and "Töröl".
    struct Bar {
        NavBar* nav = nullptr;
        QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
        QToolButton *newBtn = nullptr, *edit = nullptr, *view = nullptr, *del = nullptr;
    };
    Bar listBar(QHBoxLayout* bar, QWidget* parent, Dataset* ds);
    // Enables a bar's buttons by the rules of its list (the fields of the same names).
    template <class Rules> static void enable(const Bar& b, const Rules& r)
    {
        const std::pair<QToolButton*, bool> all[] = {
            {b.first, r.first},   {b.prior, r.prior}, {b.next, r.next}, {b.last, r.last},
            {b.newBtn, r.newBtn}, {b.edit, r.edit},   {b.view, r.view}, {b.del, r.del}};
        for (const auto& [button, on] : all)
            setOn(button, on);
    }
    // A read-only list of whole rows with the grid options.
    static TMTDBGrid* list(QWidget* parent, TMTDBGridOptions options);
    // The keys of a list pressing buttons: Enter, Insert, Delete, Esc (nullptr: nothing).
    void keys(TMTDBGrid* g, QToolButton* enter, QToolButton* insert, QToolButton* del,
              QToolButton* esc);
    static QString amount(double v);
    // Shows only the named fields of an opened list, in that order, under their captions.
    static void setColumns(Dataset* ds, const QList<QPair<const char*, const char*>>& cols);

    // Unhooks the grids from their lists, once; closing the window does it.
    void releaseLists();
    // Runs each time the window is shown.
    virtual void activated() {}

    // The search label and field, idle; the label added to a tool bar.
    void addSearch(QHBoxLayout* bar, QWidget* parent);
    // A list that searches as letters are typed and whose Space presses viewButton (none:
    // Space does nothing).
    void addList(TMTDBGrid* g, QToolButton* viewButton);
    void resetSearch();
    void endSearch();

    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    static void setOn(QToolButton* b, bool on);
    QList<QPair<TMTDBGrid*, QToolButton*>> m_lists;
    bool m_released = false;
    const char* m_idle;
    const char* m_active;
    const char* m_ended;
};
