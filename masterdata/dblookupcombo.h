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

    // The key of the chosen row; a null QVariant when nothing is chosen.
    QVariant keyValue() const;
    // A null or unknown key leaves nothing chosen.
    void setKeyValue(const QVariant& key);
    bool hasValue() const { return currentIndex() >= 0; }
    // Re-reads the items from the dataset, keeping the chosen key.
    void reload();
    // Esc clears the value as well (and is consumed).
    void setClearsOnEsc(bool on) { m_clearsOnEsc = on; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<Dataset> m_ds;
    QString m_keyField;
    QString m_listField;
    bool m_sortByText = false;
    bool m_clearsOnEsc = false;
};
