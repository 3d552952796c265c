#include "core/dataset.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
std::function<QString(const QVariant&, const QString&)>& maskFormatter()
{
    static std::function<QString(const QVariant&, const QString&)> f;
    return f;
}

int compareValues(const QVariant& a, const QVariant& b, const QCollator& coll)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return coll.compare(a.toString(), b.toString());
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}
} // namespace

namespace
{
QSet<Dataset*>& liveDatasets()
{
    static QSet<Dataset*> all;
    return all;
}
} // namespace

Dataset::Dataset(QObject* parent, Session& session) : QObject(parent), m_session(session)
{
    liveDatasets().insert(this);
}

Dataset::~Dataset()
{
    liveDatasets().remove(this);
}

void Dataset::refreshOpen()
{
    const QList<Dataset*> all = liveDatasets().values();
    for (Dataset* d : all) {
        // A refresh may delete other datasets (a window closing on its data).
        if (!liveDatasets().contains(d) || !d->isOpen() || d->sql().isEmpty())
            continue;
        try {
            d->refresh();
        } catch (const DbError&) {
        }
    }
}

void Dataset::setSql(const QString& sql, const QVariantList& params)
{
    m_sql = sql;
    m_params = params;
}

void Dataset::setMaskFormatter(std::function<QString(const QVariant&, const QString&)> f)
{
    maskFormatter() = std::move(f);
}

void Dataset::open()
{
    if (m_open)
        close();
    const RowSet rs = m_session.select(m_sql, m_params);
    setRows(rs);
}

void Dataset::setRows(const RowSet& rs)
{
    m_fields = rs.fields;
    m_dbFieldCount = m_fields.size();
    m_rows = rs.rows;
    m_inferredTypes.clear();
    for (const auto& c : m_calc)
        m_fields << c.first;
    computeCalcFields();
    m_open = true;
    m_view.clear();
    rebuildView(false);
    if (m_model)
        m_model->reset();
    m_current = -1;
    moveTo(0);
    Q_EMIT afterOpen();
    Q_EMIT afterScroll();
}

void Dataset::close()
{
    if (!m_open)
        return;
    if (m_model)
        m_model->beginResetModel();
    m_open = false;
    m_rows.clear();
    m_view.clear();
    m_current = -1;
    m_bof = m_eof = true;
    if (m_model)
        m_model->endResetModel();
    Q_EMIT afterClose();
}

void Dataset::refresh()
{
    QVariant key;
    const int pos = m_current;
    if (!m_keyField.isEmpty() && m_current >= 0)
        key = value(m_keyField);
    open();
    if (key.isValid() && locate(m_keyField, key))
        return;
    if (pos >= 0)
        moveTo(std::min(pos, rowCount() - 1));
}

void Dataset::addCalcField(const QString& name, CalcFn fn)
{
    m_calc.append({name.toUpper(), std::move(fn)});
    if (m_open) {
        m_fields << name.toUpper();
        computeCalcFields();
    }
}

void Dataset::computeCalcFields()
{
    const int base = m_dbFieldCount;
    for (QVariantList& r : m_rows)
        while (r.size() < base + m_calc.size())
            r << QVariant();
    // Calculated functions read rows by visible index; compute in source order first.
    QVector<int> saved = m_view;
    m_view.resize(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_view[i] = i;
    for (int c = 0; c < m_calc.size(); ++c)
        for (int i = 0; i < m_rows.size(); ++i)
            m_rows[i][base + c] = m_calc[c].second(*this, i);
    m_view = saved;
}

void Dataset::setSort(const QString& sort)
{
    m_sort = sort.trimmed();
    if (m_open)
        rebuildView(true);
}

void Dataset::setFilter(FilterFn pred)
{
    m_filter = std::move(pred);
    ++m_filterVersion;
    if (m_open)
        rebuildView(true);
}

void Dataset::clearFilter()
{
    m_filter = nullptr;
    ++m_filterVersion;
    if (m_open)
        rebuildView(true);
}

void Dataset::setFieldType(const QString& field, FieldType type)
{
    m_types.insert(field.toUpper(), type);
}

Dataset::FieldType Dataset::fieldType(const QString& field) const
{
    const auto stated = m_types.constFind(field.toUpper());
    if (stated != m_types.constEnd())
        return stated.value();
    const int c = fieldIndex(field);
    if (c < 0)
        return FieldType::Unknown;
    const auto cached = m_inferredTypes.constFind(c);
    if (cached != m_inferredTypes.constEnd())
        return cached.value();
    FieldType t = FieldType::Unknown;
    for (const QVariantList& r : m_rows) {
        const QVariant& v = r.value(c);
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::QString: t = FieldType::String; break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
            t = FieldType::Integer; break;
        case QMetaType::Double: case QMetaType::Float: t = FieldType::Float; break;
        case QMetaType::Bool: t = FieldType::Boolean; break;
        case QMetaType::QDate: t = FieldType::Date; break;
        case QMetaType::QDateTime: t = FieldType::DateTime; break;
        case QMetaType::QTime: t = FieldType::Time; break;
        case QMetaType::QByteArray: t = FieldType::Blob; break;
        default: t = FieldType::String; break;
        }
        break;
    }
    if (m_open)
        m_inferredTypes.insert(c, t);
    return t;
}

bool Dataset::isCalcField(const QString& field) const
{
    const int c = fieldIndex(field);
    return c >= m_dbFieldCount && c < m_fields.size();
}

void Dataset::rebuildView(bool keepCurrent)
{
    const int curSource = keepCurrent ? sourceRow(m_current) : -1;
    if (m_model)
        m_model->beginResetModel();
    QVector<int> all(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        all[i] = i;
    if (m_filter) {
        QVector<int> keep;
        m_view = all; // the predicate reads rows by source index through value(row,...)
        for (int i : all)
            if (m_filter(*this, i))
                keep << i;
        all = keep;
    }
    if (!m_sort.isEmpty()) {
        struct Key { int col; bool desc; };
        QVector<Key> keys;
        for (const QString& part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList w = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.isEmpty())
                continue;
            const int col = m_fields.indexOf(w[0].toUpper());
            if (col >= 0)
                keys << Key{col, w.size() > 1 && w[1].compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0};
        }
        QCollator coll{QLocale(QLocale::Hungarian, QLocale::Hungary)};
        coll.setCaseSensitivity(Qt::CaseInsensitive);
        // Collation keys once per text value: far cheaper than collating in every comparison.
        std::vector<std::vector<std::optional<QCollatorSortKey>>> textKeys(keys.size());
        for (int k = 0; k < keys.size(); ++k) {
            auto& col = textKeys[k];
            for (int i : all) {
                const QVariant& v = m_rows[i][keys[k].col];
                if (v.typeId() != QMetaType::QString)
                    continue;
                if (col.empty())
                    col.resize(m_rows.size());
                col[i].emplace(coll.sortKey(v.toString()));
            }
        }
        std::stable_sort(all.begin(), all.end(), [&](int a, int b) {
            for (int k = 0; k < keys.size(); ++k) {
                const auto& col = textKeys[k];
                int c;
                if (!col.empty() && col[a] && col[b])
                    c = col[a]->compare(*col[b]);
                else
                    c = compareValues(m_rows[a][keys[k].col], m_rows[b][keys[k].col], coll);
                if (c != 0)
                    return keys[k].desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_view = all;
    if (m_model)
        m_model->endResetModel();
    const int idx = curSource >= 0 ? m_view.indexOf(curSource) : -1;
    m_current = -1;
    moveTo(idx >= 0 ? idx : 0);
    Q_EMIT afterScroll();
}

int Dataset::fieldIndex(const QString& name) const
{
    return m_fields.indexOf(name.toUpper());
}

QVariant Dataset::value(const QString& field) const
{
    return value(m_current, field);
}

QVariant Dataset::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

QVariant Dataset::value(int row, int column) const
{
    const int s = sourceRow(row);
    if (s < 0 || column < 0 || column >= m_rows[s].size())
        return {};
    return m_rows[s][column];
}

void Dataset::setValue(int row, const QString& field, const QVariant& v)
{
    const int s = sourceRow(row);
    const int c = fieldIndex(field);
    if (s < 0 || c < 0)
        return;
    m_rows[s][c] = v;
    if (m_model) {
        const int col = m_model->columnOf(field);
        if (col >= 0)
            Q_EMIT m_model->dataChanged(m_model->index(row, col), m_model->index(row, col));
    }
}

void Dataset::moveTo(int row)
{
    const int n = m_view.size();
    if (n == 0) {
        m_current = -1;
        m_bof = m_eof = true;
        return;
    }
    row = std::clamp(row, 0, n - 1);
    m_bof = false;
    m_eof = false;
    m_current = row;
}

void Dataset::setCurrentRow(int row)
{
    if (row == m_current || row < 0 || row >= m_view.size())
        return;
    moveTo(row);
    Q_EMIT afterScroll();
}

void Dataset::first()
{
    moveTo(0);
    m_bof = true;
    Q_EMIT afterScroll();
}

void Dataset::prior()
{
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    Q_EMIT afterScroll();
}

void Dataset::next()
{
    if (m_current < 0 || m_current >= m_view.size() - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    Q_EMIT afterScroll();
}

void Dataset::last()
{
    moveTo(m_view.size() - 1);
    m_eof = true;
    Q_EMIT afterScroll();
}

int Dataset::findRow(const QString& field, const QVariant& v, int options) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        return -1;
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool text = v.typeId() == QMetaType::QString;
    for (int r = 0; r < m_view.size(); ++r) {
        const QVariant x = m_rows[m_view[r]][c];
        if (text) {
            if (x.isNull())
                continue;
            const QString xs = x.toString();
            const QString vs = v.toString();
            if ((options & PartialKey) ? xs.startsWith(vs, cs) : xs.compare(vs, cs) == 0)
                return r;
        } else if (!x.isNull() && QVariant::compare(x, v) == QPartialOrdering::Equivalent) {
            return r;
        } else if (x.isNull() && v.isNull()) {
            return r;
        }
    }
    return -1;
}

bool Dataset::locate(const QString& field, const QVariant& v, int options)
{
    const int r = findRow(field, v, options);
    if (r < 0)
        return false;
    moveTo(r);
    Q_EMIT afterScroll();
    return true;
}

void Dataset::setDisplayLabel(const QString& field, const QString& label)
{
    m_labels.insert(field.toUpper(), label);
    if (m_model)
        Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
}

QString Dataset::displayLabel(const QString& field) const
{
    return m_labels.value(field.toUpper(), field.toUpper());
}

void Dataset::setVisible(const QString& field, bool visible)
{
    m_visible.insert(field.toUpper(), visible);
    if (m_model)
        m_model->reset();
}

void Dataset::setColumnOrder(const QStringList& fields)
{
    m_columnOrder.clear();
    for (const QString& f : fields)
        m_columnOrder << f.toUpper();
    if (m_model)
        m_model->reset();
}

bool Dataset::isVisible(const QString& field) const
{
    return m_visible.value(field.toUpper(), true);
}

void Dataset::setDisplayFormat(const QString& field, const QString& mask)
{
    m_formats.insert(field.toUpper(), mask);
}

QString Dataset::displayFormat(const QString& field) const
{
    return m_formats.value(field.toUpper());
}

QString Dataset::displayText(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    if (v.isNull())
        return {};
    const QString mask = displayFormat(field);
    if (!mask.isEmpty() && maskFormatter())
        return maskFormatter()(v, mask);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    case QMetaType::Double:
        return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(v.toDouble(), 'f', 2);
    default:
        return v.toString();
    }
}

DatasetModel* Dataset::model()
{
    if (!m_model)
        m_model = new DatasetModel(this);
    return m_model;
}

DatasetModel::DatasetModel(Dataset* ds) : QAbstractTableModel(ds), m_ds(ds)
{
    reset();
}

void DatasetModel::reset()
{
    beginResetModel();
    m_columns.clear();
    for (const QString& f : m_ds->columnOrder())
        if (m_ds->fieldNames().contains(f) && m_ds->isVisible(f) && !m_columns.contains(f))
            m_columns << f;
    for (const QString& f : m_ds->fieldNames())
        if (m_ds->isVisible(f) && !m_columns.contains(f))
            m_columns << f;
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_ds->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QString DatasetModel::fieldAt(int column) const
{
    return m_columns.value(column);
}

int DatasetModel::columnOf(const QString& field) const
{
    return m_columns.indexOf(field.toUpper());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString f = fieldAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return m_ds->displayText(index.row(), f);
    case Qt::EditRole:
        return m_ds->value(index.row(), f);
    case Qt::TextAlignmentRole: {
        const QVariant v = m_ds->value(index.row(), f);
        const int t = v.typeId();
        if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong
            || t == QMetaType::Short)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return m_ds->displayLabel(fieldAt(section));
    return QAbstractTableModel::headerData(section, o, role);
}
