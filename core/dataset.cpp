/*
 * Holds a query's rows in memory for lists and grids: per-field columns of compactly stored
 * values, a view of source-row indices after filtering and sorting, a current-row cursor with
 * BOF/EOF flags, calculated fields placed after the database fields, and per-field display
 * settings. open() runs the SQL through the session and appends each row's values to its columns;
 * setRows() does the same from a RowSet. Both hand the columns to load(), which computes the
 * calculated fields, builds the view, resets the model, moves to the first row and emits afterOpen
 * and afterScroll. Row numbers in the public methods are visible indices, which sourceRow turns
 * into source rows; cell() reads by source row. DatasetModel shows the view's rows and the visible
 * fields to Qt item views, and every live Dataset is registered so that refreshOpen() can re-run
 * the open ones.
 */
#include "core/dataset.h"
#include "core/trydb.h"

#include "platform/report/numberformat.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// One formatter for the whole process, set through setMaskFormatter. While it is empty,
// displayText formats masked values with NumberFormat::formatValue.
std::function<QString(const QVariant&, const QString&)>& maskFormatter()
{
    static std::function<QString(const QVariant&, const QString&)> f;
    return f;
}

// Three-way order used by the sort when a column's stored words or collation keys cannot be used.
// A NULL sorts before any value, and two NULLs are equal. If either side is text, both sides are
// compared as strings by the collator. Unordered pairs count as equal.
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

// One field's values for every row. Values are kept by type in plain arrays rather than one
// QVariant (32 bytes plus a heap block for text) per cell: a long ledger stays a few times
// smaller and its arrays go back to the system in one piece when the list closes. A value
// that does not fit the column's type turns the column into plain QVariants, so every value
// comes back exactly as it was read.
struct Dataset::Column {
    // A growable array of plain values on malloc/realloc: a long column grows by having its
    // pages remapped rather than copied into new ones, and shrinks in place.
    template <typename T> class Array
    {
    public:
        Array() = default;
        Array(const Array&) = delete;
        Array& operator=(const Array&) = delete;
        // The moved-from array is left empty, so its destructor frees nothing and the block has
        // exactly one owner.
        Array(Array&& o) noexcept
            : m_p(std::exchange(o.m_p, nullptr)), m_n(std::exchange(o.m_n, 0)),
              m_cap(std::exchange(o.m_cap, 0))
        {
        }
        // Frees its own block before taking the other's. The self-check keeps a self-move from
        // freeing the block it is about to keep.
        Array& operator=(Array&& o) noexcept
        {
            if (this != &o) {
                std::free(m_p);
                m_p = std::exchange(o.m_p, nullptr);
                m_n = std::exchange(o.m_n, 0);
                m_cap = std::exchange(o.m_cap, 0);
            }
            return *this;
        }
        ~Array() { std::free(m_p); }

        size_t size() const { return m_n; }
        size_t capacity() const { return m_cap; }
        const T* data() const { return m_p; }
        T& operator[](size_t i) { return m_p[i]; }
        const T& operator[](size_t i) const { return m_p[i]; }
        // When full, reserve grows the capacity by doubling with a floor of 16, so appends cost
        // amortised constant time.
        void push_back(T v)
        {
            if (m_n == m_cap)
                reserve(m_n + 1);
            m_p[m_n++] = v;
        }
        // n more elements at the end, not yet written.
        T* extend(size_t n)
        {
            // The returned pointer is valid only until the next growth, and the caller must write
            // all n elements before reading them.
            reserve(m_n + n);
            T* at = m_p + m_n;
            m_n += n;
            return at;
        }
        // Growing zero-fills the new elements with memset, so T must be a plain type for which
        // all-zero bytes are a valid value. Shrinking only lowers the count and keeps the
        // capacity.
        void resize(size_t n)
        {
            if (n > m_n)
                std::memset(extend(n - m_n), 0, (n - m_n) * sizeof(T));
            m_n = n;
        }
        // Reallocates to the exact size. An empty array gives its block back entirely.
        void shrink_to_fit()
        {
            if (m_cap > m_n)
                reallocate(m_n);
        }

    private:
        // Example: with a capacity of 16 and a need of 17, the new capacity is max(17, max(16,
        // 32)) = 32. An empty array gets 16 on its first push.
        void reserve(size_t need)
        {
            if (need > m_cap)
                reallocate(std::max(need, std::max<size_t>(16, m_cap * 2)));
        }
        // If realloc fails, the old block stays intact and owned, and bad_alloc is thrown. A size
        // of zero frees the block instead of calling realloc with zero.
        void reallocate(size_t cap)
        {
            if (cap == 0) {
                std::free(std::exchange(m_p, nullptr));
                m_cap = 0;
                return;
            }
            T* p = static_cast<T*>(std::realloc(m_p, cap * sizeof(T)));
            if (!p)
                throw std::bad_alloc();
            m_p = p;
            m_cap = cap;
        }

        T* m_p = nullptr;
        size_t m_n = 0;
        size_t m_cap = 0;
    };

    // Empty lasts until the first non-NULL value. Variant is the fallback that stores each value
    // as it came.
    enum Kind : quint8 {
        Empty,
        Int,
        Int64,
        Double,
        Bool,
        Date,
        DateTime,
        Time,
        Text,
        Bytes,
        Variant
    };

    Kind kind = Empty; // Empty: every value so far NULL
    int typeId = 0;    // of the values (not Empty, not Variant)
    int nullType = -1; // type id of the NULLs (-1: none seen yet)
    // Rows appended so far, NULLs included. For plain kinds, n32 or n64 holds one slot per row,
    // with a zero placeholder for a NULL.
    int size = 0;
    Array<quint64> nulls; // a bit per row: NULL (rows past the end: not NULL)
    Array<qint32> n32;    // Int, Bool, Date (Julian day), Time (ms of the day)
    Array<qint64> n64;    // Int64, Double (its bits), DateTime (day << 27 | ms)
    Array<quint32> ends;  // Text, Bytes: where each value ends in the pool
    Array<quint64> utf8;  // Text: a bit per row, UTF-8 (else Latin-1); on an empty
                          // value: a null QString / QByteArray
    Array<char> pool;
    std::vector<QVariant> vars;  // Variant
    QHash<int, QVariant> edited; // Text, Bytes: values changed in place

    static constexpr int kMsBits = 27; // a day has fewer than 2^27 ms

    // Row 70 is bit 6 of word 1. Rows beyond the array read as clear, so trailing rows that are
    // not NULL need no words.
    static bool bit(const Array<quint64>& bits, int row)
    {
        const size_t w = size_t(row) >> 6;
        return w < bits.size() && (bits[w] >> (row & 63) & 1);
    }
    // Clearing a bit past the end does nothing, since it already reads as clear. Setting one grows
    // the array with zeroed words.
    static void setBit(Array<quint64>& bits, int row, bool on)
    {
        const size_t w = size_t(row) >> 6;
        if (w >= bits.size()) {
            if (!on)
                return;
            bits.resize(w + 1);
        }
        if (on)
            bits[w] |= quint64(1) << (row & 63);
        else
            bits[w] &= ~(quint64(1) << (row & 63));
    }

    // Only values that at() can rebuild exactly get a plain kind. Invalid dates and times, a
    // Julian day outside 32 bits, and a QDateTime that is not in local time all become Variant. A
    // DateTime's day must lie within ±2^35, so day·2^27 + ms fits in a qint64.
    static Kind kindOf(const QVariant& v)
    {
        switch (v.typeId()) {
        case QMetaType::Int:
            return Int;
        case QMetaType::LongLong:
            return Int64;
        case QMetaType::Double:
            return Double;
        case QMetaType::Bool:
            return Bool;
        case QMetaType::QString:
            return Text;
        case QMetaType::QByteArray:
            return Bytes;
        case QMetaType::QTime:
            return static_cast<const QTime*>(v.constData())->isValid() ? Time : Variant;
        case QMetaType::QDate: {
            const QDate& d = *static_cast<const QDate*>(v.constData());
            return d.isValid() && d.toJulianDay() == qint32(d.toJulianDay()) ? Date : Variant;
        }
        case QMetaType::QDateTime: {
            const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
            if (!dt.isValid() || dt.timeSpec() != Qt::LocalTime)
                return Variant;
            const qint64 jd = dt.date().toJulianDay();
            return jd > -(qint64(1) << 35) && jd < (qint64(1) << 35) ? DateTime : Variant;
        }
        default:
            return Variant;
        }
    }

    // An Empty column has stored nothing yet, so every row reads as NULL.
    bool isNull(int row) const { return kind == Empty || bit(nulls, row); }

    // A NULL comes back typed like the first NULL seen (a null Int, say). With no such type, it is
    // an invalid QVariant.
    QVariant nullValue() const { return nullType > 0 ? QVariant(QMetaType(nullType)) : QVariant(); }

    // Text and Bytes edits live in the edited hash and take precedence over the pool and the null
    // bit. A Variant column returns its stored QVariant directly.
    QVariant at(int row) const
    {
        switch (kind) {
        case Variant:
            return vars[row];
        case Text:
        case Bytes:
            if (!edited.isEmpty()) {
                const auto e = edited.constFind(row);
                if (e != edited.constEnd())
                    return e.value();
            }
            break;
        default:
            break;
        }
        if (isNull(row))
            return nullValue();
        switch (kind) {
        case Int:
            return QVariant(int(n32[row]));
        case Int64:
            return QVariant(qlonglong(n64[row]));
        case Double:
            return QVariant(std::bit_cast<double>(n64[row]));
        case Bool:
            return QVariant(n32[row] != 0);
        case Date:
            return QVariant(QDate::fromJulianDay(n32[row]));
        case Time:
            return QVariant(QTime::fromMSecsSinceStartOfDay(n32[row]));
        case DateTime: {
            const qint64 x = n64[row];
            return QVariant(
                QDateTime(QDate::fromJulianDay(x >> kMsBits),
                          QTime::fromMSecsSinceStartOfDay(int(x & ((qint64(1) << kMsBits) - 1)))));
        }
        case Text:
        case Bytes: {
            // A value spans from the previous row's end to its own. For example, with ends {3, 3,
            // 8}, row 1 is empty and row 2 is bytes 3 to 8, five bytes long.
            const quint32 b = row > 0 ? ends[row - 1] : 0;
            const qsizetype n = qsizetype(ends[row] - b);
            const char* p = pool.data() + b;
            const bool flag = bit(utf8, row);
            // For an empty value, the utf8 bit tells a null QByteArray or QString apart from an
            // empty one. QVariant::isNull does not separate them, so append stores both as values.
            if (kind == Bytes)
                return n == 0 ? QVariant(flag ? QByteArray() : QByteArray(""))
                              : QVariant(QByteArray(p, n));
            if (n == 0)
                return QVariant(flag ? QString() : QStringLiteral(""));
            return QVariant(flag ? QString::fromUtf8(p, n) : QString::fromLatin1(p, n));
        }
        default:
            return {};
        }
    }

    // Text as Latin-1 when every character fits, else as UTF-8; false when the pool is full.
    bool pushText(const QVariant& v)
    {
        // For a non-empty value, flag means UTF-8. For an empty value, it means a null string.
        bool flag;
        const size_t at = pool.size();
        if (kind == Bytes) {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            // ends are 32-bit offsets, so the pool may not pass the quint32 limit. Text checks
            // against 3 bytes per UTF-16 unit, the longest that pushUtf8 writes for one unit.
            if (at + size_t(b.size()) > std::numeric_limits<quint32>::max())
                return false;
            if (!b.isEmpty())
                std::memcpy(pool.extend(size_t(b.size())), b.constData(), size_t(b.size()));
            flag = b.isNull();
        } else {
            const QString& t = *static_cast<const QString*>(v.constData());
            const qsizetype n = t.size();
            if (at + 3 * size_t(n) > std::numeric_limits<quint32>::max())
                return false;
            flag = t.isNull();
            // The text is first copied as Latin-1, one byte per character. At the first character
            // above 0xff, such as U+0150, that copy is dropped and the whole value is rewritten as
            // UTF-8. "é" (U+00E9) stays one Latin-1 byte.
            if (n > 0) {
                const char16_t* src = reinterpret_cast<const char16_t*>(t.constData());
                char* out = pool.extend(size_t(n));
                qsizetype i = 0;
                while (i < n && src[i] <= 0xff) {
                    out[i] = char(src[i]);
                    ++i;
                }
                if (i < n) {
                    flag = true;
                    pool.resize(at);
                    pushUtf8(src, n);
                }
            }
        }
        // ends is pushed here but size is incremented by the caller, so size is still this row's
        // index when the bit is set.
        ends.push_back(quint32(pool.size()));
        if (flag)
            setBit(utf8, size, true);
        return true;
    }

    // UTF-8 as QString::toUtf8() writes it; surrogates are left to toUtf8() itself.
    void pushUtf8(const char16_t* src, qsizetype n)
    {
        const size_t at = pool.size();
        unsigned char* out = reinterpret_cast<unsigned char*>(pool.extend(3 * size_t(n)));
        size_t k = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = src[i];
            if (c < 0x80) {
                out[k++] = static_cast<unsigned char>(c);
            } else if (c < 0x800) {
                out[k++] = static_cast<unsigned char>(0xc0 | (c >> 6));
                out[k++] = static_cast<unsigned char>(0x80 | (c & 0x3f));
            } else if (c >= 0xd800 && c <= 0xdfff) {
                pool.resize(at);
                const QByteArray u = QStringView(src, n).toUtf8();
                std::memcpy(pool.extend(size_t(u.size())), u.constData(), size_t(u.size()));
                return;
            } else {
                out[k++] = static_cast<unsigned char>(0xe0 | (c >> 12));
                out[k++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3f));
                out[k++] = static_cast<unsigned char>(0x80 | (c & 0x3f));
            }
        }
        pool.resize(at + k);
    }

    // A NULL still needs a slot in the kind's array so that row indices stay aligned. For Text and
    // Bytes, the slot is a zero-length span.
    void pushZero()
    {
        switch (kind) {
        case Int:
        case Bool:
        case Date:
        case Time:
            n32.push_back(0);
            break;
        case Int64:
        case Double:
        case DateTime:
            n64.push_back(0);
            break;
        case Text:
        case Bytes:
            ends.push_back(quint32(pool.size()));
            break;
        default:
            break;
        }
    }

    // The stored word of a non-NULL value of a plain kind.
    qint32 word32(const QVariant& v) const
    {
        // The caller must already have matched v to the column's kind. Any kind not named here is
        // read as a QTime.
        const void* d = v.constData();
        switch (kind) {
        case Int:
            return *static_cast<const int*>(d);
        case Bool:
            return *static_cast<const bool*>(d) ? 1 : 0;
        case Date:
            return qint32(static_cast<const QDate*>(d)->toJulianDay());
        default:
            return static_cast<const QTime*>(d)->msecsSinceStartOfDay();
        }
    }
    // A DateTime is packed as day·2^27 + ms. For example, day 2460000 at 1000 ms gives
    // 330175610881000. at() unpacks it with >> 27 and the low 27 bits, which also recovers
    // negative days, because ms is never negative.
    qint64 word64(const QVariant& v) const
    {
        const void* d = v.constData();
        switch (kind) {
        case Int64:
            return *static_cast<const qlonglong*>(d);
        case Double:
            return std::bit_cast<qint64>(*static_cast<const double*>(d));
        default: {
            const QDateTime& dt = *static_cast<const QDateTime*>(d);
            return dt.date().toJulianDay() * (qint64(1) << kMsBits) +
                   dt.time().msecsSinceStartOfDay();
        }
        }
    }

    // Writes a non-NULL value of the column's kind at the end; false: it does not fit.
    bool push(const QVariant& v)
    {
        // Date, DateTime and Time values are checked again with kindOf, because a value of the
        // right type may still be invalid, out of range or not in local time.
        if ((kind == Date || kind == DateTime || kind == Time) && kindOf(v) != kind)
            return false;
        switch (kind) {
        case Int:
        case Bool:
        case Date:
        case Time:
            n32.push_back(word32(v));
            return true;
        case Int64:
        case Double:
        case DateTime:
            n64.push_back(word64(v));
            return true;
        case Text:
        case Bytes:
            return pushText(v);
        default:
            return false;
        }
    }

    // Each value takes one of three paths: it is stored in the column's own kind, stored as a
    // NULL, or it turns the column into Variant. Whatever the path, size grows by one.
    void append(const QVariant& v)
    {
        // The usual case first: a value of the column's own type.
        if (v.typeId() == typeId && typeId != 0 && !v.isNull() && push(v)) {
            ++size;
            return;
        }
        if (kind == Variant) {
            vars.push_back(v);
        } else if (v.isNull()) {
            // The first NULL fixes the NULL type. A NULL of another type turns the column into
            // Variant so that each NULL keeps its own type. NULLs in an Empty column only count
            // rows, and start() backfills them later.
            if (nullType < 0)
                nullType = v.typeId();
            if (nullType != v.typeId()) {
                toVariant();
                vars.push_back(v);
            } else if (kind != Empty) {
                pushZero();
                setBit(nulls, size, true);
            }
        } else {
            // The first non-NULL value fixes the kind. A later value of another kind, or one that
            // push refuses, turns the column into Variant. For example, an Int column that
            // receives a LongLong becomes Variant.
            const Kind k = kindOf(v);
            if (kind == Empty && k != Variant)
                start(k, v.typeId());
            if (k != kind || !push(v)) {
                toVariant();
                vars.push_back(v);
            }
        }
        ++size;
    }

    // The first value of an all-NULL column fixes its kind.
    void start(Kind k, int type)
    {
        // Backfills every row read so far as a NULL placeholder in the new kind's arrays.
        kind = k;
        typeId = type;
        for (int i = 0; i < size; ++i) {
            pushZero();
            setBit(nulls, i, true);
        }
    }

    // Changes a stored value in place. Plain words are overwritten, and Text or Bytes go into the
    // edited hash, because the pool cannot change a value's length. A NULL of the column's NULL
    // type sets the bit and drops any edit. Anything that does not fit turns the column into
    // Variant before the assignment.
    void set(int row, const QVariant& v)
    {
        if (kind != Variant) {
            if (v.isNull()) {
                if (nullType < 0)
                    nullType = v.typeId();
                if (nullType == v.typeId()) {
                    if (kind != Empty)
                        setBit(nulls, row, true);
                    edited.remove(row);
                    return;
                }
            } else {
                const Kind k = kindOf(v);
                if (kind == Empty && k != Variant)
                    start(k, v.typeId());
                if (k == kind) {
                    // The null bit is cleared so that at() reads the stored word or the edit
                    // instead of returning NULL.
                    setBit(nulls, row, false);
                    switch (kind) {
                    case Text:
                    case Bytes:
                        edited.insert(row, v);
                        break;
                    case Int64:
                    case Double:
                    case DateTime:
                        n64[row] = word64(v);
                        break;
                    default:
                        n32[row] = word32(v);
                        break;
                    }
                    return;
                }
            }
            toVariant();
        }
        vars[row] = v;
    }

    // Reads every row out through at(), so edits and typed NULLs survive. The column is then
    // replaced wholesale, which frees all of its arrays and the edited hash. The extra reserved
    // slot is for the value the caller usually pushes next.
    void toVariant()
    {
        std::vector<QVariant> all;
        all.reserve(size_t(size) + 1);
        for (int i = 0; i < size; ++i)
            all.push_back(at(i));
        Column fresh;
        fresh.kind = Variant;
        fresh.nullType = nullType;
        fresh.size = size;
        *this = std::move(fresh);
        vars = std::move(all);
    }

    // Called once loading is done, because doubling growth can leave up to half of each array
    // unused.
    void finish()
    {
        nulls.shrink_to_fit();
        n32.shrink_to_fit();
        n64.shrink_to_fit();
        ends.shrink_to_fit();
        utf8.shrink_to_fit();
        pool.shrink_to_fit();
        vars.shrink_to_fit();
    }

    // An estimate from capacities, not sizes. Each edited entry adds a fixed 48 bytes for its hash
    // node plus its QVariant. releaseRows uses the total to decide whether to trim the heap.
    qint64 bytes() const
    {
        qint64 b = qint64(nulls.capacity() + utf8.capacity() + n64.capacity()) * 8 +
                   qint64(n32.capacity() + ends.capacity()) * 4 + qint64(pool.capacity()) +
                   qint64(vars.capacity()) * qint64(sizeof(QVariant));
        // Text held in QVariants: its heap block (header and UTF-16 characters).
        auto heap = [](const QVariant& v) -> qint64 {
            if (v.typeId() == QMetaType::QString)
                return 32 + 2 * qint64(static_cast<const QString*>(v.constData())->capacity());
            if (v.typeId() == QMetaType::QByteArray)
                return 32 + qint64(static_cast<const QByteArray*>(v.constData())->capacity());
            return 0;
        };
        for (const QVariant& v : vars)
            b += heap(v);
        for (const QVariant& v : edited)
            b += 48 + qint64(sizeof(QVariant)) + heap(v);
        return b;
    }

    // Order of two non-NULL values of a plain kind, as QVariant::compare gives it.
    bool plain() const
    {
        // Text, Bytes, DateTime, Variant and Empty columns are not plain, so the sort uses
        // collation keys or compareValues for them.
        return kind == Int || kind == Int64 || kind == Double || kind == Bool || kind == Date ||
               kind == Time;
    }
    // Bools are stored as 0 or 1, so false sorts first. Dates compare by Julian day and times by
    // milliseconds. Doubles are compared as doubles, not by bit pattern, so negative values order
    // correctly. A NaN compares equal to everything.
    int compare(int a, int b) const
    {
        auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        switch (kind) {
        case Int:
        case Bool:
        case Date:
        case Time:
            return cmp(n32[a], n32[b]);
        case Int64:
            return cmp(n64[a], n64[b]);
        case Double:
            return cmp(std::bit_cast<double>(n64[a]), std::bit_cast<double>(n64[b]));
        default:
            return 0;
        }
    }
};

namespace
{
// Every Dataset constructed and not yet destroyed.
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
    // The dataset is unregistered first, so a refreshOpen already running skips it.
    liveDatasets().remove(this);
    releaseRows();
}

// Walks a snapshot of the registry. Closed datasets and those without SQL are skipped, for example
// ones filled by setRows. A DbError is logged and the loop goes on to the next dataset.
void Dataset::refreshOpen()
{
    const QList<Dataset*> all = liveDatasets().values();
    for (Dataset* d : all) {
        // A refresh may delete other datasets (a window closing on its data).
        if (!liveDatasets().contains(d) || !d->isOpen() || d->sql().isEmpty())
            continue;
        try {
            d->refresh();
        } catch (const DbError& e) {
            logDbError(e, d, "refresh of an open list");
        }
    }
}

// Only stores the query. It runs at the next open or refresh.
void Dataset::setSql(const QString& sql, const QVariantList& params)
{
    m_sql = sql;
    m_params = params;
}

// Shared by every Dataset in the process.
void Dataset::setMaskFormatter(std::function<QString(const QVariant&, const QString&)> f)
{
    maskFormatter() = std::move(f);
}

void Dataset::open()
{
    // Reopening closes first, which resets the model and emits afterClose.
    if (m_open)
        close();
    QStringList fields;
    QVector<int> sizes;
    std::vector<Column> cols;
    int rows = 0;
    // The first callback names the fields and creates one column each. Every row callback appends
    // one value per column. Rows are built into local columns, so if selectEach throws, the
    // dataset stays closed.
    m_session.selectEach(
        m_sql, m_params,
        [&](const QStringList& f, const QVector<int>& s) {
            fields = f;
            sizes = s;
            cols.resize(size_t(f.size()));
        },
        [&](QVariantList& row) {
            const QVariantList& values = row;
            for (size_t c = 0; c < cols.size(); ++c)
                cols[c].append(values[qsizetype(c)]);
            ++rows;
        });
    load(fields, sizes, std::move(cols), rows);
}

// A row shorter than the field list yields invalid QVariants for its missing cells, through
// QVariantList::value.
void Dataset::setRows(const RowSet& rs)
{
    std::vector<Column> cols(size_t(rs.fields.size()));
    for (const QVariantList& row : rs.rows)
        for (size_t c = 0; c < cols.size(); ++c)
            cols[c].append(row.value(qsizetype(c)));
    load(rs.fields, rs.sizes, std::move(cols), rs.rows.size());
}

// The order matters. Calculated names follow the database fields, so calculated field i sits at
// column m_dbFieldCount + i. They are computed before rebuildView, because the filter and the sort
// may read them. Cached inferred types are cleared because they describe the old rows.
void Dataset::load(const QStringList& fields, const QVector<int>& sizes,
                   std::vector<Column>&& cols, int rowCount)
{
    releaseRows();
    m_fields = fields;
    m_dbFieldCount = m_fields.size();
    m_cols = std::move(cols);
    m_rowCount = rowCount;
    for (Column& c : m_cols)
        c.finish();
    m_sizes = sizes;
    m_inferredTypes.clear();
    for (const auto& c : m_calc)
        m_fields << c.first;
    computeCalcFields();
    m_open = true;
    m_view.clear();
    rebuildView(false);
    // rebuildView has already reset the model's rows. This reset rebuilds its column list for the
    // new field names.
    if (m_model)
        m_model->reset();
    m_current = -1;
    moveTo(0);
    Q_EMIT afterOpen();
    Q_EMIT afterScroll();
}

// Frees the rows; a big list's memory goes back to the system at once, not only to the
// allocator, so that closing a long ledger shrinks the process.
void Dataset::releaseRows()
{
    // Measured before freeing. The threshold is 8 MiB, that is, 8388608 bytes. Swapping with an
    // empty vector releases the capacity, which clear() would keep.
    const bool big = memoryBytes() > (8 << 20);
    std::vector<Column>().swap(m_cols);
    m_rowCount = 0;
    m_view = QVector<int>();
#if defined(__GLIBC__)
    if (big)
        malloc_trim(0);
#else
    Q_UNUSED(big);
#endif
}

// An estimate of the view and the columns, used to decide whether freeing should trim the heap.
qint64 Dataset::memoryBytes() const
{
    qint64 b = qint64(m_view.capacity()) * qint64(sizeof(int));
    for (const Column& c : m_cols)
        b += c.bytes() + qint64(sizeof(Column));
    return b;
}

// Does nothing if already closed, so afterClose is not emitted twice. The model reset brackets the
// freeing, so views never read freed rows. Both BOF and EOF end up set.
void Dataset::close()
{
    if (!m_open)
        return;
    if (m_model)
        m_model->beginResetModel();
    m_open = false;
    releaseRows();
    m_current = -1;
    m_bof = m_eof = true;
    if (m_model)
        m_model->endResetModel();
    Q_EMIT afterClose();
}

// Keeps the current row across a reopen, first by its key value when m_keyField is set, otherwise
// by its position clamped to the new last row. For example, position 12 with 10 rows now goes to
// row 9. On an empty result, moveTo leaves no current row.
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

// Names are upper-cased. On an open dataset, all calculated fields are recomputed at once. The
// view and the model are not rebuilt here.
void Dataset::addCalcField(const QString& name, CalcFn fn)
{
    m_calc.append({name.toUpper(), std::move(fn)});
    if (m_open) {
        m_fields << name.toUpper();
        computeCalcFields();
    }
}

// Recomputes every calculated column from the first row. A calculated field listed later is read
// as it stood before this pass, or as no value when its column is new.
void Dataset::computeCalcFields()
{
    const int base = m_dbFieldCount;
    m_cols.resize(size_t(base + m_calc.size()));
    // Calculated functions read rows by visible index; compute in source order first. A
    // function may read the rows of its own field computed before.
    QVector<int> saved = m_view;
    // Identity view for the computation, so a function's row index is the source row. The saved
    // view is restored afterwards.
    m_view.resize(m_rowCount);
    for (int i = 0; i < m_rowCount; ++i)
        m_view[i] = i;
    for (int c = 0; c < m_calc.size(); ++c) {
        Column& col = m_cols[size_t(base + c)];
        col = Column();
        for (int i = 0; i < m_rowCount; ++i)
            col.append(m_calc[c].second(*this, i));
        col.finish();
    }
    m_view = saved;
}

// The format is "FIELD [DESC], ...". For example, "name desc, amount" sorts by NAME descending,
// then by AMOUNT ascending. Unknown field names are ignored, and the current row is kept when it
// is still in view.
void Dataset::setSort(const QString& sort)
{
    m_sort = sort.trimmed();
    if (m_open)
        rebuildView(true);
}

// m_filterVersion counts each change of the filter. The current row is kept if it passes.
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

// A stated type takes precedence over the inferred one in fieldType.
void Dataset::setFieldType(const QString& field, FieldType type)
{
    m_types.insert(field.toUpper(), type);
}

// Calculated and unknown fields report 0. The sizes are the ones delivered with the field names.
int Dataset::fieldSize(const QString& field) const
{
    const int i = fieldIndex(field);
    return i >= 0 && i < m_dbFieldCount ? m_sizes.value(i) : 0;
}

// Lookup order: the stated type, then the cached inferred type, then the type of the first
// non-NULL value. For example, a LongLong first value gives Integer, and an all-NULL column gives
// Unknown. Types not listed count as String, and the result is cached only while the dataset is
// open.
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
    const Column* col = size_t(c) < m_cols.size() ? &m_cols[size_t(c)] : nullptr;
    for (int r = 0; col && r < col->size; ++r) {
        const QVariant v = col->at(r);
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

// Calculated fields follow the m_dbFieldCount database fields.
bool Dataset::isCalcField(const QString& field) const
{
    const int c = fieldIndex(field);
    return c >= m_dbFieldCount && c < m_fields.size();
}

// Rebuilds the view from every source row in three steps: filter, then a stable multi-key sort,
// then restoring the current row. With keepCurrent, the same source row stays current if it
// survives, and otherwise the cursor goes to row 0.
void Dataset::rebuildView(bool keepCurrent)
{
    const int curSource = keepCurrent ? sourceRow(m_current) : -1;
    if (m_model)
        m_model->beginResetModel();
    QVector<int> all(m_rowCount);
    for (int i = 0; i < m_rowCount; ++i)
        all[i] = i;
    if (m_filter) {
        QVector<int> keep;
        // The predicate gets source indices. With an identity view, value(row, ...) reads that
        // same source row.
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
        // Text sorts by Hungarian rules, ignoring case.
        QCollator coll{QLocale(QLocale::Hungarian, QLocale::Hungary)};
        coll.setCaseSensitivity(Qt::CaseInsensitive);
        // Collation keys once per text value: far cheaper than collating in every comparison.
        std::vector<std::vector<std::optional<QCollatorSortKey>>> textKeys(keys.size());
        for (int k = 0; k < keys.size(); ++k) {
            auto& col = textKeys[k];
            if (m_cols[size_t(keys[k].col)].plain())
                continue;
            for (int i : all) {
                const QVariant v = cell(i, keys[k].col);
                if (v.typeId() != QMetaType::QString)
                    continue;
                if (col.empty())
                    col.resize(size_t(m_rowCount));
                col[i].emplace(coll.sortKey(v.toString()));
            }
        }
        std::stable_sort(all.begin(), all.end(), [&](int a, int b) {
            for (int k = 0; k < keys.size(); ++k) {
                const auto& col = textKeys[k];
                const Column& data = m_cols[size_t(keys[k].col)];
                int c;
                // Collation keys are used when both rows have one. Plain columns compare stored
                // words, with NULLs first. Everything else, including a text value against a NULL,
                // goes through compareValues.
                if (!col.empty() && col[a] && col[b])
                    c = col[a]->compare(*col[b]);
                else if (data.plain() && a < data.size && b < data.size)
                    c = data.isNull(a) || data.isNull(b)
                            ? int(!data.isNull(a)) - int(!data.isNull(b))
                            : data.compare(a, b);
                else
                    c = compareValues(cell(a, keys[k].col), cell(b, keys[k].col), coll);
                // DESC reverses the whole order, so NULLs come last. Ties fall through to the next
                // key, and stable_sort keeps source order when all keys tie.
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
    // Clearing m_current makes moveTo set the row afresh. A row that was filtered out gives row 0.
    m_current = -1;
    moveTo(idx >= 0 ? idx : 0);
    Q_EMIT afterScroll();
}

int Dataset::fieldIndex(const QString& name) const
{
    // The requested name is upper-cased before the lookup, so only fields stored in upper case can
    // be found.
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
    // A row outside the view gives an invalid QVariant.
    return s < 0 ? QVariant() : cell(s, column);
}

QVariant Dataset::cell(int sourceRow, int column) const
{
    // An unknown column, or a row beyond the column, gives an invalid QVariant rather than a typed
    // NULL.
    if (column < 0 || size_t(column) >= m_cols.size())
        return {};
    const Column& c = m_cols[size_t(column)];
    return sourceRow < c.size ? c.at(sourceRow) : QVariant();
}

// Takes a visible row and silently ignores an unknown field or row. The view is not re-sorted or
// re-filtered, and calculated fields are not recomputed. Only the field's model cell is reported
// as changed, and only when the field is shown.
void Dataset::setValue(int row, const QString& field, const QVariant& v)
{
    const int s = sourceRow(row);
    const int c = fieldIndex(field);
    if (s < 0 || c < 0 || size_t(c) >= m_cols.size() || s >= m_cols[size_t(c)].size)
        return;
    m_cols[size_t(c)].set(s, v);
    if (m_model) {
        const int col = m_model->columnOf(field);
        if (col >= 0)
            Q_EMIT m_model->dataChanged(m_model->index(row, col), m_model->index(row, col));
    }
}

// Clamps the row, so moveTo(50) with 10 rows gives row 9. It clears BOF and EOF, and callers that
// reach an end set them afterwards. An empty view leaves no current row.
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
    // Unlike moveTo, it does not clamp. Out-of-range rows and the current row are ignored without
    // a signal.
    if (row == m_current || row < 0 || row >= m_view.size())
        return;
    moveTo(row);
    Q_EMIT afterScroll();
}

// BOF is set even after moving, and afterScroll is emitted even on an empty view.
void Dataset::first()
{
    moveTo(0);
    m_bof = true;
    Q_EMIT afterScroll();
}

void Dataset::prior()
{
    // At the first row, only BOF is set: the cursor stays put and no signal is sent, so a loop
    // that runs until BOF ends there.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    Q_EMIT afterScroll();
}

void Dataset::next()
{
    // At the last row, or with no current row, only EOF is set, without a signal.
    if (m_current < 0 || m_current >= m_view.size() - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    Q_EMIT afterScroll();
}

void Dataset::last()
{
    // On an empty view, moveTo(-1) takes the empty path and leaves no current row.
    moveTo(m_view.size() - 1);
    m_eof = true;
    Q_EMIT afterScroll();
}

// Scans in view order and returns a visible index, or -1 if nothing matches. Text is matched as
// strings, with NULL cells skipped. With PartialKey it matches a prefix, so "Kov" finds "Kovács".
// Other values must be Equivalent under QVariant::compare, and a NULL search value finds the first
// NULL cell.
int Dataset::findRow(const QString& field, const QVariant& v, int options) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        return -1;
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool text = v.typeId() == QMetaType::QString;
    for (int r = 0; r < m_view.size(); ++r) {
        const QVariant x = cell(m_view[r], c);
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
    // On a miss, the current row and the signals are left untouched.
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
    // The labels of every column are refreshed.
    if (m_model)
        Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
}

QString Dataset::displayLabel(const QString& field) const
{
    // With no label set, the upper-cased field name is shown.
    return m_labels.value(field.toUpper(), field.toUpper());
}

void Dataset::setVisible(const QString& field, bool visible)
{
    m_visible.insert(field.toUpper(), visible);
    // The model rebuilds its column list, so the field appears or disappears.
    if (m_model)
        m_model->reset();
}

void Dataset::setColumnOrder(const QStringList& fields)
{
    // Listed fields come first, in the given order. DatasetModel::reset appends the remaining
    // visible fields after them.
    m_columnOrder.clear();
    for (const QString& f : fields)
        m_columnOrder << f.toUpper();
    if (m_model)
        m_model->reset();
}

bool Dataset::isVisible(const QString& field) const
{
    // Fields are visible unless stated otherwise.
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

// NULL shows as empty text. A mask, when set, goes to the custom formatter or else to
// NumberFormat. Without a mask, dates use yyyy.MM.dd, date-times add hh:mm:ss, doubles are
// formatted as amounts, and other values use toString().
QString Dataset::displayText(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    if (v.isNull())
        return {};
    const QString mask = displayFormat(field);
    if (!mask.isEmpty())
        return maskFormatter() ? maskFormatter()(v, mask) : NumberFormat::formatValue(v, mask);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    case QMetaType::Double:
        return NumberFormat::format(NumberFormat::Kind::Amount, v.toDouble());
    default:
        return v.toString();
    }
}

DatasetModel* Dataset::model()
{
    // Created on first use and parented to the dataset, so it is deleted with it.
    if (!m_model)
        m_model = new DatasetModel(this);
    return m_model;
}

DatasetModel::DatasetModel(Dataset* ds) : QAbstractTableModel(ds), m_ds(ds)
{
    reset();
}

// First come the columnOrder entries that exist and are visible, each once. Then come the other
// visible fields in field order. For example, with fields A, B, C, order [C, X] and B hidden, the
// columns are C, A.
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
    // A flat table: only the invisible root has rows.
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

// Rows are visible indices. The display role gives formatted text and the edit role the raw value.
// Int, LongLong, Short and Double values are right-aligned, and everything else is left-aligned.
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
    // Horizontal headers show the fields' display labels. Everything else uses the default header.
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return m_ds->displayLabel(fieldAt(section));
    return QAbstractTableModel::headerData(section, o, role);
}
