#pragma once

#include <QString>

// Supplementary data types and their choices (table KIEGTIPS): a type is the row with
// VALASZ_ID 0, its choices the rows numbered from 1 within it. The windows bind these.
namespace KiegTips {

// Rows whose text equals name: adding a type (editMode 1) counts every type and choice,
// changing one counts the other types. Throws DbError.
int typeNameCount(const QString& name, int editMode, int tipsId);
// The choices of type tipsId with the text; changing one leaves out valaszId. Throws DbError.
int choiceNameCount(const QString& name, int editMode, int tipsId, int valaszId);

// KIEGTIPS_INSERT: tid 0 adds a type, vid -1 a choice of tid; returns the number written.
// Throws DbError.
int write(int tid, int vid, const QString& nev, int fix, QChar vtip);

// The answer kind shown in the list: "Szöveg", "Szám  ", "Dátum " (six characters).
QString answerKindText(const QString& valaszTip);

} // namespace KiegTips
