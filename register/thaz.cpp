/*
 * Checks, saves and deletes condominium (THAZ) rows through the session connection, and keeps the
 * unit-derived totals of a row. checkAll walks checkField over the fields in enum order and stops
 * at the first refusal. save sends the record to THAZ_INSERT in its own transaction, and afterSave
 * then fills YEARS, the number ranges and the employee roles, logging the database errors of the
 * year row and of the roles instead of throwing them. unitTotals counts the units grouped by
 * character kind, and storeUnitTotals writes those counts back without a transaction of its own.
 */
#include "register/thaz.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/emptydate.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QVariantMap>
#include <algorithm>

namespace THaz
{

namespace {

// Keeps only the digit characters, so "1234-5" gives "12345"; used for the postcode length, the
// tax number length and the stored tax number.
QString digits(const QString& s)
{
    QString d;
    for (const QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

// An invalid QDate is sent as the empty date rather than as NULL.
QVariant dateParam(const QDate& d)
{
    return d.isValid() ? d : emptyDate();
}

} // namespace

// Reverses dateParam: an invalid stored date, or one not after the empty date, shows as a null
// QDate.
QDate shownDate(const QDate& stored)
{
    return stored.isValid() && stored > emptyDate() ? stored : QDate();
}

bool kodTaken(const QString& kod, int editMode, int currentId)
{
    // The identifier is bound, never pasted into the statement.
    const int own = editMode == 2 ? currentId : 0;
    return Session::conn()
               .scalar(QStringLiteral("select count(*) from THAZ where KOD = ? and ID <> ?"),
                       {kod, own})
               .toInt()
           > 0;
}

QString checkField(Field f, const Record& r, int editMode, int currentId, bool* refused)
{
    *refused = true;
    switch (f) {
    case Kod:
        if (r.kod.trimmed().isEmpty())
            return QStringLiteral("Azonosító megadása kötelező");
        if (kodTaken(r.kod, editMode, currentId))
            return QStringLiteral("Van már ilyen kód azonosító");
        break;
    case Nev:
        // An empty name is refused with an empty message, so the caller only moves the focus to
        // the field; Varos, Utca, Haz and an empty TulHanyad work the same way.
        if (r.nev.trimmed().isEmpty())
            return {};
        break;
    case Irszam:
        // Reported, so a half-typed postcode never holds the user in the field.
        if (r.irszam.trimmed().isEmpty())
            return QStringLiteral("Irányítószám megadása kötelező");
        // Only digits are counted, so "12 34" and "1234a" pass, while "123" fails.
        if (digits(r.irszam).size() != 4)
            return QStringLiteral("Az irányítószám négy számjegyből áll");
        break;
    case Varos:
        if (r.varos.trimmed().isEmpty())
            return {};
        break;
    case Utca:
        if (r.utca.trimmed().isEmpty())
            return {};
        break;
    case Haz:
        if (r.haz.trimmed().isEmpty())
            return {};
        break;
    case Adoszam: {
        // A tax number with no digits passes; otherwise exactly 11 digits are needed, with
        // separators ignored, e.g. "12345678-1-23" has 11.
        const int n = digits(r.adoszam).size();
        if (n != 0 && n != 11)
            return QStringLiteral("Kérem ellenőrizze, hogy helyesen írta-e be az adószámot");
        break;
    }
    case TulHanyad: {
        const QString t = r.tulHanyad.trimmed();
        if (t.isEmpty())
            return {};
        bool ok = false;
        // Only whole numbers parse: "12" passes, while "1.5" or "1/2" is refused.
        t.toInt(&ok);
        if (!ok)
            return QStringLiteral("A tulajdoni hányad csak szám lehet");
        break;
    }
    case KezelesKezd:
        if (!r.kezelesKezd.isValid())
            return QStringLiteral("Kezelésbe vétel megadása kötelező");
        break;
    case KezelesVege:
        // Checked only when both dates are set; an empty end date always passes.
        if (r.kezelesVege.isValid() && r.kezelesKezd.isValid() && r.kezelesVege < r.kezelesKezd)
            return QStringLiteral("Hibás dátum!\nA lezárás nem lehet korábbi, mint a kezdet!");
        break;
    case NoField:
        break;
    }
    *refused = false;
    return {};
}

Field checkAll(const Record& r, int editMode, int currentId, QString* message)
{
    // Walks the enum from Kod up to NoField, so the declaration order is the check order and the
    // first refusal wins.
    for (int f = Kod; f < NoField; ++f) {
        bool refused = false;
        const QString m = checkField(Field(f), r, editMode, currentId, &refused);
        if (refused) {
            // message may be null; when every check passes it is left untouched.
            if (message)
                *message = m;
            return Field(f);
        }
    }
    return NoField;
}

int save(const Record& r, int id)
{
    // The tax number is sent as digits only, and TUL_HANYAD as its integer value (0 when it does
    // not parse); an empty TB_SZAM is sent as a single space, which the NULL pass below does not
    // clear.
    QVariantMap in = {
        {"ID", id},
        {"KOD", r.kod},
        {"NEV", r.nev},
        {"IRSZAM", r.irszam},
        {"VAROS", r.varos},
        {"UTCA", r.utca},
        {"HAZ", r.haz},
        {"ADOSZAM", digits(r.adoszam)},
        {"TB_SZAM", r.tbSzam.isEmpty() ? QStringLiteral(" ") : r.tbSzam},
        {"HRSZ", r.hrsz},
        {"FKV_TIPUS", r.fkvTipus},
        {"TUL_LAP", r.tulLap},
        {"TUL_HANYAD", r.tulHanyad.trimmed().toInt()},
        {"TERULETL", r.teruletL},
        {"TERULETNL", r.teruletNL},
        {"DARABL", r.darabL},
        {"DARABNL", r.darabNL},
        {"KEZELES_KEZD", dateParam(r.kezelesKezd)},
        {"KEZELES_VEGE", dateParam(r.kezelesVege)},
        {"KEZELESI_SZERZODES", dateParam(r.szerzodes)},
        {"KOZ_KEP_NEV", r.kozKepNev},
        {"KOZ_KEP_CIM", r.kozKepCim},
        {"LKSZ", r.lksz},
        {"KOZ_KEP_TEL", r.kozKepTel},
    };
    // Empty texts are stored as NULL.
    for (auto it = in.begin(); it != in.end(); ++it)
        if (it->typeId() == QMetaType::QString && it->toString().isEmpty())
            *it = QVariant();
    Session& s = Session::conn();
    Transaction t(s);
    // The key comes from the procedure's NEWID output; a missing NEWID yields 0, and commit is
    // reached only if callProc did not throw.
    const int newId = s.callProc(QStringLiteral("THAZ_INSERT"), in).value("NEWID").toInt();
    t.commit();
    return newId;
}

void afterSave(int startYear)
{
    Session& s = Session::conn();
    // When dm or its Years dataset is missing, the year and range steps are skipped, but the role
    // step still runs.
    if (dm && dm->Years) {
        try {
            if (!dm->Years->isOpen())
                dm->Years->open();
            // A findRow result below 0 means the year is not listed, so it is inserted in its own
            // transaction and the dataset is refreshed to include it.
            if (dm->Years->findRow(QStringLiteral("EV"), startYear) < 0) {
                Transaction t(s);
                s.exec(QStringLiteral("insert into years (ev) values(?)"), {startYear});
                t.commit();
                dm->Years->refresh();
            }
        } catch (const DbError& e) {
            // The ranges below still go to the years that exist.
            logDbError(e, nullptr, "year row of the new condominium");
        }
        // The years are collected and sorted, so NewBzStandard runs once per listed year in
        // ascending order, e.g. 2023 then 2024.
        QList<int> years;
        for (int r = 0; r < dm->Years->rowCount(); ++r)
            years << dm->Years->value(r, QStringLiteral("EV")).toInt();
        std::sort(years.begin(), years.end());
        for (int ev : years)
            dm->NewBzStandard(ev);
    }
    // With JogKellBe off, no employee rights are touched.
    if (!JogKellBe)
        return;
    try {
        const RowSet roles = s.select(QStringLiteral(
            "select szerep_id from szerep where szereptipus=1 order by szerep_id"));
        // The role is the lowest szerep_id of type 1; when there is none, 0 is sent.
        const int role = roles.isEmpty() ? 0 : roles.rows.first().value(0).toInt();
        const RowSet users = s.select(QStringLiteral("select user_id from dolgozo"));
        // Each employee's update commits on its own, so a failure stops the remaining ones but
        // keeps those already committed.
        for (const QVariantList& u : users.rows) {
            Transaction t(s);
            s.callProc(QStringLiteral("DOLGOZOKONYV_UPDATE"),
                       {{"KOD", u.value(0)}, {"SZRP", role}});
            t.commit();
        }
    } catch (const DbError& e) {
        // Role assignment never undoes the saved condominium.
        logDbError(e, nullptr, "employee rights for the new condominium");
    }
}

void remove(int id)
{
    Session& s = Session::conn();
    // A throwing procedure rolls the transaction back, and its DbError reaches the caller.
    Transaction t(s);
    s.callProc(QStringLiteral("THAZ_DELETE"), {{"ID", id}});
    t.commit();
}

UnitTotals unitTotals(int thazId)
{
    // One row per kind: LAKASTIP 1 is the other premises, and any other value, including a unit
    // without a character (coalesced to 0), counts as a flat; null areas and shares are summed as
    // 0.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select coalesce(J.LAKASTIP, 0) NL, count(*) DB, "
                       "sum(coalesce(A.M2, 0)) M2, sum(coalesce(A.TUL_HANYAD, 0)) TH "
                       "from ALBETETEK A left join ALB_JELLEG J on J.ID = A.JELLEG_ID "
                       "where A.THAZ_ID = ? group by 1"),
        {thazId});
    UnitTotals t;
    double m2L = 0, m2NL = 0;
    for (int r = 0; r < rs.size(); ++r) {
        const bool flat = rs.value(r, QStringLiteral("NL")).toInt() != 1;
        (flat ? t.darabL : t.darabNL) += rs.value(r, QStringLiteral("DB")).toInt();
        (flat ? m2L : m2NL) += rs.value(r, QStringLiteral("M2")).toDouble();
        t.sumThanyad += rs.value(r, QStringLiteral("TH")).toDouble();
    }
    // Areas are rounded only after summing, e.g. two flats of 40.4 give 81, not 80.
    t.teruletL = qRound(m2L);
    t.teruletNL = qRound(m2NL);
    return t;
}

void storeUnitTotals(int thazId)
{
    const UnitTotals t = unitTotals(thazId);
    // No transaction here: the update joins whatever transaction the caller has open.
    Session::conn().exec(QStringLiteral("update THAZ set TERULETL = ?, TERULETNL = ?, DARABL = ?, "
                                        "DARABNL = ?, SUM_THANYAD = ? where ID = ?"),
                         {t.teruletL, t.teruletNL, t.darabL, t.darabNL, t.sumThanyad, thazId});
}

QString pageCaption(const QString& caption, const QString& page)
{
    // The cut starts one character before the dash, keeping the space in front of it: "Társasház
    // Lista - X" with page "Társasház Info" gives "Társasház Info - X"; a dash at index 0 keeps
    // the whole caption.
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    // Without a dash, the page and the caption are joined with nothing between them.
    if (dash < 0)
        return page + caption;
    return page + caption.mid(qMax<qsizetype>(0, dash - 1));
}

} // namespace THaz
