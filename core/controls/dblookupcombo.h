#pragma once

#include "core/dataset.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

class Dataset;

// A lookup combo box over a Dataset: shows one field, holds the key of the chosen row. The
// items follow the dataset (re-read whenever it is opened again). Keys: Backspace and Delete
// clear the value, Enter moves to the next control (Shift+Enter to the previous one), F2
// opens the list; with Alt alone held or the list open they do what a combo box does.
class DbLookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);

    // sortByText: items in the order of the shown text instead of the dataset's order.
    void setListSource(Dataset* ds, const QString& keyField, const QString& listField,
                       bool sortByText = false);
    Dataset* listSource() const { return m_ds; }

    // The key value: a null QVariant when it is empty. A key that no row has (0 proposed for
    // a new record) is kept and shows no text.
    QVariant keyValue() const { return m_key; }
    void setKeyValue(const QVariant& key);
    bool hasValue() const { return !m_key.isNull() && m_key.isValid(); }
    // Re-reads the items from the dataset, keeping the chosen key, and the row the open list
    // stands on, so that a pick made there stays even when the list is re-read as it closes.
    // Rows that did not change are left as they are.
    void reload();
    // Esc clears the value as well (and is consumed).
    void setClearsOnEsc(bool on) { m_clearsOnEsc = on; }
    // The open list shows as chosen the row Enter takes (the value's, else the first), so
    // that Down moves on from the row the clerk sees.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool sameItems(const QVector<QPair<QString, QVariant>>& items) const;
    int indexOfKey(const QVariant& key) const;

    QPointer<Dataset> m_ds;
    QString m_keyField;
    QString m_listField;
    bool m_sortByText = false;
    bool m_clearsOnEsc = false;
    bool m_setting = false;
    QVariant m_key;
};
