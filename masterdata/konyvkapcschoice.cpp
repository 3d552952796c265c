/*
 * Fills a lookup combo with the ledger rows an own bank account or cash desk can be tied to, and
 * converts its key so that zero and null both mean none. The constructor picks the query once, by
 * the bookkeeping kind. open and close only open and close that list, while setKey and key write
 * and read the combo.
 */
#include "masterdata/konyvkapcschoice.h"

#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"

KonyvkapcsChoice::KonyvkapcsChoice(QWidget* panel, bool doubleEntry)
    : QObject(panel), m_double(doubleEntry)
{
    m_list = new Dataset(this);
    // COALESCE keeps a row with a null part from showing no text at all, since || with a null
    // yields null; e.g. a null RNEV gives "FKV - ".
    m_list->setSql(
        doubleEntry ? QStringLiteral("select ID, COALESCE(FKV, '') || ' - ' || COALESCE(RNEV, '') "
                                     "as NEV from SZREND where FA = 0 order by FKV")
                    : QStringLiteral("select ID, COALESCE(ROVAT, 0) || ' - ' || "
                                     "COALESCE(NEV, '') as NEV from ROVAT order by ROVAT"));
    m_list->setKeyField(QStringLiteral("ID"));
    Konyvkapcs = new DbLookupCombo(panel);
    Konyvkapcs->setListSource(m_list, QStringLiteral("ID"), QStringLiteral("NEV"));
}

QString KonyvkapcsChoice::label() const
{
    return m_double ? QStringLiteral("Főkönyvi számla:") : QStringLiteral("Naplófőkönyvi rovat:");
}

void KonyvkapcsChoice::open()
{
    m_list->open();
}

void KonyvkapcsChoice::close()
{
    m_list->close();
}

void KonyvkapcsChoice::setKey(const QVariant& key)
{
    // A key of 0 or below becomes null, so the combo shows nothing chosen rather than a row that
    // cannot exist.
    Konyvkapcs->setKeyValue(key.toInt() > 0 ? key : QVariant());
}

QVariant KonyvkapcsChoice::key() const
{
    // A chosen key of 0 or below, or no choice at all, reads back as null, matching what setKey
    // accepts.
    return Konyvkapcs->hasValue() && Konyvkapcs->keyValue().toInt() > 0 ? Konyvkapcs->keyValue()
                                                                        : QVariant();
}
