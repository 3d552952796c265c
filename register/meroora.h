#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// The rules of the meters: condominium meters with their priced readings, unit meters with
// the readings that charge the owners' current accounts, and the monthly posting of those
// readings. Windows call these; every write runs in a transaction of its own and throws
// DbError.
namespace Mero
{

inline constexpr const char kPostedReading[] =
    "Könyvelt óraállás nem módosítható, előbb vegye le a könyvelésről!";

// The unit price of a fee type valid on a day and the fee-price row it comes from; 0 and 0
// when none is. Throws DbError.
struct Price {
    double ar = 0;
    int id = 0;
};
Price validPrice(int dijtipKod, const QDate& day);

// The calculated fields of a reading list: KULONBOZET (consumption) and ERTEK (value).
void addReadingFields(Dataset& ds);

// --- condominium meters ---

struct THazMeter {
    int id = 0;
    int thazId = 0;
    int oratipId = 0;
    int dijtipId = 0;
    QString gysz;
    QString mhKod;
    double oraallas = 0;
    int ktghId = 0;
    QDate datum;
};
int saveTHazMeter(const THazMeter& m);
void removeTHazMeter(int id);

struct THazReading {
    int id = 0;
    int thazId = 0;
    int dijId = 0;
    int meterId = 0;
    double allas = 0;
    double utallas = 0;
    double egysegar = 0;
    QDate leolv;
    QDate rogzit;
};
int saveTHazReading(const THazReading& r);
void removeTHazReading(int id);
// The previous reading of a condominium meter for a reading dated day: of a new reading the
// latest dated on or before the day, of a changed one the latest strictly before it; none:
// the given fallback (the meter's start reading, or the changed row's own previous reading).
double previousTHazReading(int meterId, const QDate& day, bool changed, double fallback);

// --- unit meters ---

// Filters of the meter list: open meters of active relationships, the others, all.
enum Filter { Active = 0, Closed = 1, All = 2 };
QString meterListSql(int thazId, int filter);
// The readings of a meter row (its unit and person), newest first.
QString readingListSql(int meterId, const QVariant& albId, const QVariant& lakoId);
// The owner lists of the meter record: the units with their displayed person (new meter,
// key ID) or the owner and payer relationships (change and view, key ALKID "unit-person").
void openOwnersOfNew(Dataset& ds, int thazId);
void openOwnersOfChange(Dataset& ds, int thazId);

struct AlbMeter {
    int id = 0;
    int thazId = 0;
    int albId = 0;
    QVariant lakoId;
    int oratipId = 0;
    QVariant dijtipId;
    QString gysz;
    QString mhKod;
    double oraallas = 0;
    QVariant ktghId;
    QDate datum;
    int elszamolas = 1; // 0 the provider bills, 1 the condominium
    QVariant jogcimId;  // null for the provider
};
// The checks of the meter record: 1 owner, 2 type, 3 serial, 5 title (a condominium-billed
// meter needs one). The message of a refusal, empty when the check passes.
QString albMeterRefusal(int check, const AlbMeter& m, bool ownerChosen);
// The checks in their order: the first that refuses (0 none) and its message.
int checkAlbMeter(const AlbMeter& m, bool ownerChosen, QString* message);
int saveAlbMeter(const AlbMeter& m);
bool meterHasReadings(int meterId);
void removeAlbMeter(int id);
// Closes (open false) or reopens a meter.
void setMeterOpen(int id, bool open);

// The previous reading before a day (the meter's start when it has none) and the number of
// the meter's readings on that day; an error gives zeros.
struct Previous {
    QDate date;
    double allas = 0;
    int flag = 0;
};
Previous lastReading(int meterId, const QDate& day);
// Whether another reading of the meter (other than exceptId) is dated day.
bool dayTaken(int meterId, const QDate& day, int exceptId);
bool readingPosted(int readingId);

struct AlbReading {
    int id = 0;
    int meterId = 0;
    int thazId = 0;
    double allas = 0;
    double utallas = 0;
    double egysegar = 0;
    QDate leolv;
    QDate rogzit;
};
// Writes the reading for the meter's unit, person and fee type (read from the meter view).
int saveAlbReading(const AlbReading& r);
void removeAlbReading(int id);

// --- posting ---

// The month text "yyyymm" of a "yyyy-mm" choice.
QString thoOf(const QString& yearMonth);
void postMonth(int thazId, int fkvTipus, const QString& tho, const QDate& konyvdat,
               const QDate& fizhat);
void unpostMonth(int id, int fkvbiz, int thazId, int fkvTipus);
// The months ("yyyy-mm") that have readings, with their posted flag (THO, KONYVELT).
QString monthsSql(int thazId);

// --- the lists of the meter windows, opened ---
// The meter types by name (ID, NEV, DIJTIP, GYARTO).
void openMeterTypes(Dataset& ds);
// Every legal title (ID, JOGNEV) for the meter's title field.
void openTitles(Dataset& ds);
// The condominium's meters for the reading picker, with "name / serial address" as TULAJ
// and "serial / name address" as GYSZAM.
void openMeterPicker(Dataset& ds, int thazId);
// The condominium's monthly meter postings by month.
void openPostings(Dataset& ds, int thazId);

} // namespace Mero
