#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

// Late-payment interest of the owners of a condominium: the running account of charges and
// payments from the current-account ledger, walked event by event, with the interest on the
// unpaid balance between two events stored as KESKAM lines.
class Keskam
{
public:
    // One event of an owner's running account (a charge, a payment, an opening sum or the end
    // of a rate period).
    struct Event {
        int thazId = 0;
        int albId = 0;
        int lakoId = 0;
        QDate datum;
        double tft = 0;
        double kft = 0;
        QVariant kamatlab; // rate in percent; null: no rate period covers the event
        QString bizsz;
        QString mgj;
        int krtId = 0;
        int nyitoOrder = 2; // 1 opening events, 2 the others
    };

    // One KESKAM line: the interest of the interval that the event ends.
    struct Line {
        int thazId = 0;
        int albId = 0;
        int lakoId = 0;
        QDate datum;
        double tft = 0;
        double kft = 0;
        float kamat = 0;
        int kamatNap = 0;
        double halmTft = 0;
        double halmKft = 0;
        double kamatFt = 0;
        int krtId = 0;
        QString bizsz;
        QString mgj;
        QString nj;

        double kamatAlap() const { return halmTft - halmKft; }
    };

    // Interest on `balance` for `days` at `rate` percent a year of `yearDays` days, rounded
    // half up to whole forints, never below 0.
    static double interest(double balance, int days, int yearDays, float rate);

    // The walk over the events in their order (owner, date, opening first, ledger id): one
    // line for every event after the cut-off, whose interval starts at the later of the
    // cut-off and the owner's previous event. Events on or before the cut-off only build up
    // the balance.
    static QVector<Line> walk(const QVector<Event>& events, const QDate& cutoff);

    // --- the database ---

    // The end of the last charged period, or the day before the start of management when
    // nothing has been charged yet.
    static QDate cutoff(int thazId);
    static bool hasCharges(int thazId);
    // Whether any rate period covers a day after the cut-off up to `today`; without one
    // every line would bear 0 %.
    static bool hasRate(const QDate& cutoff, const QDate& today);
    static QString noRateMessage();

    // The events of the condominium after the cut-off (and, when interest has been charged,
    // the opening sums up to it), in the order of the walk. The open rate period is marked
    // at its own start and runs until `today`.
    static QVector<Event> events(int thazId, const QDate& cutoff, bool charged, const QDate& today);

    // Rebuilds the lines after the cut-off in one transaction: the lines after it are
    // deleted, the walk's lines inserted. `progress(done, total)` runs after every line.
    // Returns the number of lines written. Throws DbError (nothing changed then).
    static int compute(int thazId, const QDate& today,
                       const std::function<void(int, int)>& progress = {});

    // The day of the last computation after the last charged period (null when none): the
    // day of the lines with this text, which close every owner's account on that day.
    static QDate computedTo(int thazId);
    static QString computedToText();

    // The window's lists.
    static QString ownersSql(); // one bound value: the condominium
    static QString linesSql();  // condominium, unit, resident
    static QString sumSql();    // condominium, unit, resident
};

// Charging the computed interest of a period into the owners' current accounts, and undoing
// a charged period.
class Keskamt
{
public:
    struct Charge {
        QDate from;
        QDate to;
        QDate datum;  // charge date
        QDate fizhat; // payment deadline
        int minimum = 100;
        QVariant jid; // legal title; null: none chosen
        int fkvTipus = 0;
    };

    // The end of the last charged period (null when nothing is charged).
    static QDate lastKlevig(int thazId);
    // The first day the next charge covers: the day after the last charged period, else
    // 1 January of the year the management started.
    static QDate proposedStart(int thazId, const QDate& kezelesKezd);

    enum class Result { Charged, NoTitle, AlreadyCharged, BadPeriod, AfterToday };
    // Marks the period's lines and writes one row per owner whose interest in the period is
    // above the minimum, in one transaction; when the last computation stopped before the
    // period's end, the lines are first computed up to that end. Nothing is done for a
    // missing title, a period that starts before the end of the last charged one or ends
    // within it (already charged), one that does not end after its start, or one that ends
    // after `today`.
    static Result charge(int thazId, const Charge& c, const QDate& today);
    static QString afterTodayMessage(const QDate& end);
    // Why the charge did nothing, for the user: the charged period it falls into, the period
    // that ends too early or too late, the missing title (empty for a charge made).
    static QString refusal(int thazId, const Charge& c, Result r);

    // The interval of each owner's first line after `end` that starts before it is cut at
    // `end`: a line dated `end` takes the days up to it, so that the period charges them; the
    // later line keeps the rest.
    static void splitAtPeriodEnd(int thazId, const QDate& end);

    // Deletes the charges of a period (their ledger lines and the period's marks go with
    // them), in one transaction.
    static void deletePeriod(int thazId, const QDate& klevtol, const QDate& klevig);

    // The window's lists.
    static QString periodsSql(); // condominium
    static QString detailSql();  // condominium, period start, period end
};
