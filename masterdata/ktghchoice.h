#pragma once

#include <QObject>

class Dataset;
class DbLookupCombo;
class QToolButton;
class QWidget;

// The cost-centre field of the own-account and cash-desk panels: the current condominium's
// cost centres in a lookup combo, and the "..." button beside it that opens the cost-centre
// window, shown only to users who may keep cost centres.
class KtghChoice : public QObject
{
    Q_OBJECT
public:
    // The combo and the button are created in panel; row() holds them side by side.
    KtghChoice(QWidget* panel, int thazId);

    Dataset* ktgh = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    QWidget* row() const { return m_row; }

    void open();
    void close();
    // Opens the cost-centre window of the menu for the condominium, then reads the list again
    // so that a cost centre just added can be chosen.
    void ktgbtnClick();

private:
    QWidget* m_row = nullptr;
};

// A control with a small "..." button on its right, in one row of an edit panel.
QWidget* withDotsButton(QWidget* control, QToolButton** button, QWidget* panel);
