#include "core/controls/dblookupcombo.h"

#include "core/dataset.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QKeyEvent>
#include <QLocale>
#include <algorithm>

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setCurrentIndex(-1);
    // A row chosen by the user sets the key; setKeyValue sets it itself.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int idx) {
        if (!m_setting)
            m_key = idx >= 0 ? itemData(idx) : QVariant();
    });
}

void DbLookupCombo::setListSource(Dataset* ds, const QString& keyField, const QString& listField,
                                  bool sortByText)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_keyField = keyField.toUpper();
    m_listField = listField.toUpper();
    m_sortByText = sortByText;
    if (m_ds)
        connect(m_ds, &Dataset::afterOpen, this, &DbLookupCombo::reload);
    reload();
}

void DbLookupCombo::reload()
{
    const QVariant keep = keyValue();
    m_setting = true;
    clear();
    if (m_ds && m_ds->isOpen()) {
        QVector<QPair<QString, QVariant>> items;
        for (int r = 0; r < m_ds->rowCount(); ++r)
            items.append({m_ds->displayText(r, m_listField), m_ds->value(r, m_keyField)});
        if (m_sortByText) {
            QCollator coll{QLocale(QLocale::Hungarian, QLocale::Hungary)};
            coll.setCaseSensitivity(Qt::CaseInsensitive);
            std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
                return coll.compare(a.first, b.first) < 0;
            });
        }
        for (const auto& it : items)
            addItem(it.first, it.second);
    }
    m_setting = false;
    setKeyValue(keep);
}

void DbLookupCombo::setKeyValue(const QVariant& key)
{
    m_key = key.isValid() ? key : QVariant();
    int idx = -1;
    if (key.isValid() && !key.isNull()) {
        for (int i = 0; i < count(); ++i) {
            const QVariant v = itemData(i);
            if (!v.isNull() && QVariant::compare(v, key) == QPartialOrdering::Equivalent) {
                idx = i;
                break;
            }
        }
    }
    m_setting = true;
    setCurrentIndex(idx);
    m_setting = false;
}

void DbLookupCombo::keyPressEvent(QKeyEvent* e)
{
    const bool altAlone = e->modifiers() == Qt::AltModifier;
    if (altAlone || (view() && view()->isVisible())) {
        QComboBox::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        setKeyValue({});
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextPrevChild(!(e->modifiers() & Qt::ShiftModifier));
        e->accept();
        return;
    case Qt::Key_F2:
        showPopup();
        e->accept();
        return;
    case Qt::Key_Escape:
        if (m_clearsOnEsc) {
            setKeyValue({});
            e->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(e);
}
