#pragma once

#include <QObject>
#include <QVariant>

class Dataset;
class DbLookupCombo;
class QWidget;

// The ledger side of an own bank account or cash desk (SAJAT_BANKOK.KONYVKAPCS): a posting
// account of the chart in double-entry books, a journal-ledger row in single-entry books. The
// statements and cash days post their bank and cash lines to it, so posting refuses an
// account without one.
class KonyvkapcsChoice : public QObject
{
    Q_OBJECT
public:
    KonyvkapcsChoice(QWidget* panel, bool doubleEntry);

    DbLookupCombo* Konyvkapcs = nullptr;
    // "Főkönyvi számla:" or "Naplófőkönyvi rovat:" by the bookkeeping kind.
    QString label() const;

    void open();
    void close();
    // 0 and null both mean none.
    void setKey(const QVariant& key);
    QVariant key() const;

private:
    Dataset* m_list = nullptr;
    bool m_double = false;
};
