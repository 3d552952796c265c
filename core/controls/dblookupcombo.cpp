#include "core/controls/dblookupcombo.h"

#include "core/controls/exitchecks.h"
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
    QVector<QPair<QString, QVariant>> items;
    if (m_ds && m_ds->isOpen()) {
        for (int r = 0; r < m_ds->rowCount(); ++r)
            items.append({m_ds->displayText(r, m_listField), m_ds->value(r, m_keyField)});
        if (m_sortByText) {
            QCollator coll{QLocale(QLocale::Hungarian, QLocale::Hungary)};
            coll.setCaseSensitivity(Qt::CaseInsensitive);
            std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
                return coll.compare(a.first, b.first) < 0;
            });
        }
    }
    if (sameItems(items))
        return;
    const QVariant keep = keyValue();
    // The row the open (or just closing) list stands on: the list takes it once it has
    // handed the focus back, which may re-read the rows (a field rebuilding its list on entry).
    const QModelIndex highlighted = view() ? view()->currentIndex() : QModelIndex();
    const QVariant pick = highlighted.isValid() ? itemData(highlighted.row()) : QVariant();
    m_setting = true;
    clear();
    for (const auto& it : items)
        addItem(it.first, it.second);
    m_setting = false;
    setKeyValue(keep);
    // An open list re-read takes the size of its new rows.
    if (view() && view()->isVisible())
        QComboBox::showPopup();
    if (highlighted.isValid() && view()) {
        int row = pick.isValid() ? indexOfKey(pick) : -1;
        if (row < 0)
            row = currentIndex(); // a pick the new rows lack leaves the value as it was
        if (row >= 0)
            view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
    }
}

bool DbLookupCombo::sameItems(const QVector<QPair<QString, QVariant>>& items) const
{
    if (items.size() != count())
        return false;
    for (int i = 0; i < count(); ++i) {
        const QVariant v = itemData(i);
        const QVariant& w = items[i].second;
        if (itemText(i) != items[i].first || v.isNull() != w.isNull())
            return false;
        if (!v.isNull() && QVariant::compare(v, w) != QPartialOrdering::Equivalent)
            return false;
    }
    return true;
}

int DbLookupCombo::indexOfKey(const QVariant& key) const
{
    if (!key.isValid() || key.isNull())
        return -1;
    for (int i = 0; i < count(); ++i) {
        const QVariant v = itemData(i);
        if (!v.isNull() && QVariant::compare(v, key) == QPartialOrdering::Equivalent)
            return i;
    }
    return -1;
}

void DbLookupCombo::setKeyValue(const QVariant& key)
{
    m_key = key.isValid() ? key : QVariant();
    const int idx = indexOfKey(key);
    m_setting = true;
    setCurrentIndex(idx);
    m_setting = false;
}

void DbLookupCombo::showPopup()
{
    // The field just left is worked out first, so the list opens with the rows it leaves
    // (and at their size); a refusal there keeps the list shut.
    if (!ExitChecks::settleBeforeList(this))
        return;
    QComboBox::showPopup();
    QAbstractItemView* v = view();
    if (!v || !v->isVisible() || count() == 0)
        return;
    QModelIndex at = v->currentIndex();
    if (!at.isValid())
        at = model()->index(qMax(currentIndex(), 0), modelColumn(), rootModelIndex());
    v->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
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
