#pragma once

#include <QObject>
#include <QString>

class Dataset;
class QLineEdit;
class QPushButton;
class QWidget;

// The balance-sheet (MERLEG) and profit-statement (EREDKIM) lines that journal-ledger rows
// and accounts are classified under, as the windows read, show and offer them.
class BesorolasLists : public QObject
{
    Q_OBJECT
public:
    explicit BesorolasLists(QObject* parent);

    Dataset* merleg = nullptr;
    Dataset* eredkim = nullptr;

    // The line's MEGNEV; empty for a key of 0 or below or one not found.
    QString name(bool balance, int recId) const;
    // Offers the lines in the pick list ("Mérleg" or "Eredmény kimutatás"). Only a line
    // that may be chosen (VALASZTHAT = 1) changes *recId and *name; true then.
    bool pick(QWidget* parent, bool balance, const QString& panelText, int* recId,
              QString* lineName);
};

// A read-only name with its "..." button, as one row of an edit panel.
QWidget* namePickRow(QWidget* parent, QLineEdit** name, QPushButton** button);
