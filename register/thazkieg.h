#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

class Dataset;

// Supplementary answers of a condominium (unit 0) or of its units (table THAZ_KIEG) to the
// questions of KIEGTIPS: reading, saving, deleting and the selection of their list. The
// windows bind these.
namespace ThazKieg {

// The kind of a free answer: 'C' text, 'N' whole number, 'D' date; anything else is text.
enum class Kind { Text, Number, Date };
Kind kindOf(const QString& valaszTip);

// What the unit list of the units' window is ordered by, in the order of its choice.
enum class UnitOrder { Cim = 0, Tulajdonos, Helyrajziszam, Albszam };
// The unit list column a search looks in for that order.
QString unitSearchField(UnitOrder order);

// The answers of one unit (albId 0: of the condominium itself) by question name, with the
// calculated VALASZ: the text, the number or the date, as the kind says.
void openAnswers(Dataset& ds, int thazId, int albId);
// The units of the condominium: CIM, HELYRAJZISZAM, ALBSZAM, PCIM, NEV, ALBID.
void openUnits(Dataset& ds, int thazId, UnitOrder order);

// A question (KIEGTIPS row with VALASZ_ID 0).
struct Question {
    bool found = false;
    QString name;
    bool fixed = false; // the answer is chosen from the fixed list
    QString valaszTip;  // as stored, trimmed
    Kind kind = Kind::Text;
};
Question question(int tipsId);
// The fixed answers of a question (TIPS_ID, VALASZ_ID, TIPUSNEV) by name.
void openFixedAnswers(Dataset& ds, int tipsId);
// The questions (VALASZ_ID 0) by name.
void openQuestions(Dataset& ds);

// One answer as the answer dialog holds it.
struct Answer {
    int recId = 0; // 0: a new answer
    int tipsId = 0;
    int valaszId = 0; // the chosen fixed answer, 0 for none
    QString text;
    int number = 0;
    QDate date; // null: empty
    int thazId = 0;
    int albId = 0;
};
// THAZ_KIEG_INSERT in its own transaction: the text column carries every kind (the fixed
// answer's name, the number, the date as "yyyy.mm.dd"); the number stays 0 and the date
// 1899.12.30 unless they are the answer's kind. Returns the saved REC_ID. Throws DbError.
int save(const Answer& a);
// Deletes one answer. Throws DbError.
void remove(int recId);

// The selection of the supplementary data list: a chosen question wins over the search text;
// the text is looked for anywhere in the question's name or in the answer text, literally.
struct Selection {
    QString title; // the list title: the question's name, "MINDEN ADAT" or the text
    QString sql;
    QVariantList params;
};
// tipsId 0: no question chosen. albId <= 0 lists the condominium's own answers.
Selection selection(int thazId, int albId, int tipsId, const QString& questionName,
                    const QString& text);
// Opens the selection with its two columns "Kérdés" and "Válasz".
void openSelection(Dataset& ds, const Selection& s);

// A LIKE pattern that finds `text` anywhere, with '%', '_' and '\' taken literally
// (escape character '\').
QString containsPattern(const QString& text);

} // namespace ThazKieg
