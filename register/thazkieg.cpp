/*
 * Stores the extra question-and-answer data of a condominium or of one of its units in THAZ_KIEG.
 * The questions and their fixed answers are kept in KIEGTIPS, where a VALASZ_ID of 0 marks the
 * question row and values above 0 its offered answers. The open functions load datasets for the
 * unit list, the answers, the questions and the fixed answers. save looks the question up with
 * question() to decide which answer column carries the value, then writes through
 * THAZ_KIEG_INSERT. selection builds the query that openSelection runs for the answer listing.
 */
#include "register/thazkieg.h"

#include "core/dataset.h"
#include "core/emptydate.h"
#include "core/session.h"

namespace ThazKieg {

namespace {


// Parts of a text are null in SQL when the column is: an address without a staircase would
// otherwise lose the whole line.
const char* const kUnitSelect
    = "select thaz.irszam || ' ' || thaz.varos || ' ' || thaz.utca || ' ' || thaz.haz as cim,"
      "coalesce(thaz.hrsz, '') || coalesce(albetetek.hrsz, '') as helyrajziszam, albszam, "
      "coalesce(lepcsohaz, '') || ' ' || coalesce(em, '') || '/' || coalesce(ajto, '') "
      "as pcim, albetetek.nev, albetetek.id as albid from albetetek inner join thaz on "
      "albetetek.thaz_id = thaz.id where albetetek.thaz_id = ?";

// Cim, and any value not listed, orders by staircase, floor and door; unitSearchField gives the
// matching column for each order.
QString unitOrderBy(UnitOrder order)
{
    switch (order) {
    case UnitOrder::Tulajdonos:
        return QStringLiteral(" order by albetetek.nev");
    case UnitOrder::Helyrajziszam:
        return QStringLiteral(" order by thaz.hrsz, albetetek.hrsz");
    case UnitOrder::Albszam:
        return QStringLiteral(" order by albszam");
    case UnitOrder::Cim:
    default:
        return QStringLiteral(" order by lepcsohaz, em, ajto");
    }
}

// The calculated VALASZ reads the column chosen by VALASZTIP: a number answer shows VALASZ_I, a
// date shows VALASZ_D as yyyy.MM.dd (blank for the empty date), and anything else shows VALASZ_C.
QString answerText(const Dataset& ds, int row)
{
    switch (kindOf(ds.value(row, QStringLiteral("VALASZTIP")).toString())) {
    case Kind::Number:
        return QString::number(ds.value(row, QStringLiteral("VALASZ_I")).toInt());
    case Kind::Date: {
        const QDate d = ds.value(row, QStringLiteral("VALASZ_D")).toDate();
        return !isEmptyDate(d) ? d.toString(QStringLiteral("yyyy.MM.dd"))
                                              : QString();
    }
    case Kind::Text:
    default:
        return ds.value(row, QStringLiteral("VALASZ_C")).toString();
    }
}

} // namespace

Kind kindOf(const QString& valaszTip)
{
    // The code is trimmed before comparing, so "N " is a number; any other code, the empty one
    // included, is text.
    const QString k = valaszTip.trimmed();
    if (k == QLatin1String("N"))
        return Kind::Number;
    if (k == QLatin1String("D"))
        return Kind::Date;
    return Kind::Text;
}

QString unitSearchField(UnitOrder order)
{
    switch (order) {
    case UnitOrder::Tulajdonos:
        return QStringLiteral("NEV");
    case UnitOrder::Helyrajziszam:
        return QStringLiteral("HELYRAJZISZAM");
    case UnitOrder::Albszam:
        return QStringLiteral("ALBSZAM");
    case UnitOrder::Cim:
    default:
        return QStringLiteral("PCIM");
    }
}

void openAnswers(Dataset& ds, int thazId, int albId)
{
    ds.setKeyField(QStringLiteral("REC_ID"));
    ds.setSql(QStringLiteral("select * from thaz_kieg where thaz_id = ? and alb_id = ? "
                             "order by tipusnev"),
              {thazId, albId});
    // The calculated field is added only once, so reopening the same dataset for another unit does
    // not register it twice.
    static const QString kValasz = QStringLiteral("VALASZ");
    if (!ds.isCalcField(kValasz))
        ds.addCalcField(kValasz, &answerText);
    ds.open();
}

void openUnits(Dataset& ds, int thazId, UnitOrder order)
{
    // ALBID is the alias of albetetek.id in the select.
    ds.setKeyField(QStringLiteral("ALBID"));
    ds.setSql(QString::fromLatin1(kUnitSelect) + unitOrderBy(order), {thazId});
    ds.open();
}

Question question(int tipsId)
{
    Question q;
    // Only the question row (VALASZ_ID 0) is read; when no such row exists, found stays false and
    // the other members keep their defaults.
    const RowSet r = Session::conn().select(
        QStringLiteral("select TIPUSNEV, FIXVALASZ, VALASZTIP from KIEGTIPS "
                       "where TIPS_ID = ? and VALASZ_ID = 0"),
        {tipsId});
    if (r.isEmpty())
        return q;
    q.found = true;
    q.name = r.value(0, QStringLiteral("TIPUSNEV")).toString();
    // A FIXVALASZ of 1 means the answer is picked from the fixed answers.
    q.fixed = r.value(0, QStringLiteral("FIXVALASZ")).toInt() == 1;
    q.valaszTip = r.value(0, QStringLiteral("VALASZTIP")).toString().trimmed();
    q.kind = kindOf(q.valaszTip);
    return q;
}

void openFixedAnswers(Dataset& ds, int tipsId)
{
    ds.setKeyField(QStringLiteral("VALASZ_ID"));
    ds.setSql(QStringLiteral("select * from kiegtips where tips_id = ? and valasz_id > 0 "
                             "order by tipusnev"),
              {tipsId});
    ds.open();
}

void openQuestions(Dataset& ds)
{
    ds.setKeyField(QStringLiteral("TIPS_ID"));
    ds.setSql(QStringLiteral("select * from kiegtips where valasz_id = 0 order by tipusnev"));
    ds.open();
}

int save(const Answer& a)
{
    Session& s = Session::conn();
    const Question q = question(a.tipsId);
    // Starts from the typed text; each kind then decides which of VC, VI and VD carries the value,
    // while the others keep 0 or the empty date.
    QString text = a.text;
    int valaszId = 0;
    int number = 0;
    QDate date = emptyDate();
    if (q.fixed) {
        valaszId = a.valaszId;
        // A fixed question takes the picked answer's id, and that answer's name becomes the text;
        // with no pick (id 0 or less), the typed text stays.
        if (valaszId > 0)
            text = s.scalar(QStringLiteral("select TIPUSNEV from KIEGTIPS where TIPS_ID = ? "
                                           "and VALASZ_ID = ?"),
                            {a.tipsId, valaszId})
                       .toString();
    } else if (q.kind == Kind::Number) {
        // A number is stored in VI and repeated as text, e.g. 42 gives "42", so listings that read
        // VALASZ_C show it.
        number = a.number;
        text = QString::number(number);
    } else if (q.kind == Kind::Date) {
        // An empty date clears the text, so no typed text is stored with it.
        if (!isEmptyDate(a.date)) {
            date = a.date;
            text = date.toString(QStringLiteral("yyyy.MM.dd"));
        } else {
            text.clear();
        }
    }
    // The question lookups above run before the transaction; only the insert is inside it.
    Transaction t(s);
    const QVariantMap out = s.callProc(QStringLiteral("THAZ_KIEG_INSERT"),
                                       {{QStringLiteral("ID"), a.recId},
                                        {QStringLiteral("TID"), a.tipsId},
                                        {QStringLiteral("VID"), valaszId},
                                        {QStringLiteral("VC"), text},
                                        {QStringLiteral("VI"), number},
                                        {QStringLiteral("VD"), date},
                                        {QStringLiteral("THID"), a.thazId},
                                        {QStringLiteral("AID"), a.albId},
                                        {QStringLiteral("VTIP"), q.valaszTip},
                                        {QStringLiteral("TIPNEV"), q.name}});
    t.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

void remove(int recId)
{
    Session& s = Session::conn();
    Transaction t(s);
    s.exec(QStringLiteral("delete from thaz_kieg where rec_id = ?"), {recId});
    t.commit();
}

QString containsPattern(const QString& text)
{
    QString t = text;
    // The backslash is escaped first, so the escapes added for % and _ are not doubled: "50%_x"
    // becomes "%50\%\_x%", which the query's escape '\' matches literally.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

Selection selection(int thazId, int albId, int tipsId, const QString& questionName,
                    const QString& text)
{
    // An albId of 0 or less queries the rows stored with alb_id 0.
    const int unit = albId > 0 ? albId : 0;
    Selection s;
    // A chosen question takes precedence over the text; with neither, every answer is listed under
    // MINDEN ADAT; otherwise the text is searched for in both question names and answers.
    if (tipsId > 0) {
        s.title = questionName;
        s.sql = QStringLiteral("select tipusnev, valasz_c from thaz_kieg where tips_id = ? "
                               "and thaz_id = ? and alb_id = ? order by valasz_c");
        s.params = {tipsId, thazId, unit};
    } else if (text.isEmpty()) {
        s.title = QStringLiteral("MINDEN ADAT");
        s.sql = QStringLiteral("select tipusnev, valasz_c from thaz_kieg where thaz_id = ? "
                               "and alb_id = ? order by tipusnev, valasz_c");
        s.params = {thazId, unit};
    } else {
        s.title = text;
        s.sql = QStringLiteral("select tipusnev, valasz_c from thaz_kieg where thaz_id = ? "
                               "and alb_id = ? and (tipusnev like ? escape '\\' or "
                               "valasz_c like ? escape '\\') order by valasz_c");
        const QString pattern = containsPattern(text);
        // The same pattern fills both like tests.
        s.params = {thazId, unit, pattern, pattern};
    }
    return s;
}

void openSelection(Dataset& ds, const Selection& s)
{
    ds.setSql(s.sql, s.params);
    ds.open();
    ds.setDisplayLabel(QStringLiteral("TIPUSNEV"), QStringLiteral("Kérdés"));
    ds.setDisplayLabel(QStringLiteral("VALASZ_C"), QStringLiteral("Válasz"));
}

} // namespace ThazKieg
