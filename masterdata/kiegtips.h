#pragma once

#include <QString>

// Supplementary data types and their choices (table KIEGTIPS): a type is the row with
// VALASZ_ID 0, its choices the rows numbered from 1 within it. The windows bind these.
namespace KiegTips {

// The refusal of a type's name: adding a type (editMode 1) it may not equal any type or
// choice, changing one it may not equal another type. A count that cannot run refuses too.
QString typeNameRefusal(const QString& name, int editMode, int tipsId);
// The refusal of a choice's text: another choice of type tipsId has it (changing one leaves
// out valaszId).
QString choiceNameRefusal(const QString& name, int editMode, int tipsId, int valaszId);

// KIEGTIPS_INSERT: tid 0 adds a type, vid -1 a choice of tid; returns the number written.
// Throws DbError.
int write(int tid, int vid, const QString& nev, int fix, QChar vtip);

// The answer kind shown in the list: "Szöveg", "Szám  ", "Dátum " (six characters).
QString answerKindText(const QString& valaszTip);

} // namespace KiegTips
