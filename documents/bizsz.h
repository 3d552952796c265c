#pragma once

#include <QString>
#include <QVariant>

class Dataset;

// Business years and the document-number ranges of a year, apart from the windows.
namespace Bizsz
{

// Shows in `bizs` the ranges a user keeps (S, K, PB, PK and V) of one condominium and year.
void showRanges(Dataset* bizs, int thazId, int ev);

// The year after the greatest of YEARS; null while YEARS is empty.
QVariant nextYear();
// Adds the year after the greatest of YEARS and returns it. Throws DbError (an empty YEARS
// has no next year).
int addNextYear();
// Deletes a year and the ranges of every condominium in it; returns the deleted year.
// Throws DbError with the server's refusal when a document belongs to the year.
int deleteYear(int ev);

// The question asked before a year is deleted.
QString deleteQuestion(int ev);

// The editor: the first number may change while no number of the range is in use and the
// range's year has not passed; the last number while the year has not passed.
bool firstEditable(qint64 firstId, qint64 currentId, int ev, int todayYear);
bool lastEditable(int ev, int todayYear);
// The checks run when the edits are left: empty when the value passes, else the message.
QString firstIdCheck(const QString& tipus, qint64 firstId);
QString lastIdCheck(const QString& tipus, qint64 firstId, qint64 lastId, qint64 currentId);

} // namespace Bizsz
