/*
 * Builds the protected spreadsheet workbook that the unit import reads back. kCols describes each
 * input column's title, kind and limit. build() writes the header row and stores the condominium
 * id and the unit count in fixed cells. It then writes each pick list from the code tables into
 * its own column starting at kListRow, and formats and validates the n data rows column by column,
 * using validationOf() for the rules and columnName() to address the lists. Finally it hides
 * everything outside the data area and protects both the sheet and the workbook.
 */
#include "importexport/unittemplate.h"

#include "core/session.h"
#include "platform/sheet/workbook.h"

#include <QHash>

namespace UnitTemplate
{

namespace
{

// Decides the cell format, the prefilled value and the validation rule of a column.
enum Kind { Text, Whole, Decimal, List, Date };

struct ColDef {
    const char* title;
    Kind kind;
    // Used by Text as the maximum length and by Whole as the maximum value. Decimal and Date
    // ignore it, because validationOf() gives them fixed rules.
    int limit;     // text length, or the largest whole number
    // Only List columns set it. It is both the key into build()'s list table and the sheet column
    // holding that list.
    int list = -1; // list column of a pick list
};

// Indexed by sheet column, so the order here is the column order of the sheet and must match the
// Col constants the import uses.
const ColDef kCols[ColCount] = {
    {"Házszám*", Text, 10},
    {"Lépcsőház", Text, 20},
    {"Emelet", Text, 20},
    {"Ajtó", Text, 10},
    {"Albetétszám", Text, 4},
    {"Helyrajzi szám 1/", Text, 20},
    {"Tulajdoni hányad", Decimal, 0},
    {"Lakók száma", Whole, 99},
    {"Terület(m2)", Decimal, 0},
    {"Légköbméter", Whole, 999999},
    {"Szoba", Whole, 99},
    {"Félszoba", Whole, 99},
    {"Jellege*", List, 0, ListJelleg},
    {"Komfort fokozat*", List, 0, ListKomfort},
    {"Tulajdoni jogviszony*", List, 0, ListTulViszony},
    {"Költséghely", List, 0, ListKtgh},
    {"Jellemző befizetés típusa*", List, 0, ListBeftip},
    {"Vízórával rendelkezik?*", List, 0, ListIgenNem},
    {"mióta?", Date, 0},
    {"Garázs Darab", Whole, 99},
    {"Garázs Terület", Decimal, 0},
    {"Terasz Darab", Whole, 99},
    {"Terasz Terület", Decimal, 0},
    {"Erkély Darab", Whole, 99},
    {"Erkély Terület", Decimal, 0},
    {"Tároló Darab ", Whole, 99},
    {"Tároló Terület ", Decimal, 0},
    {"Gépkocsibálló Darab", Whole, 99},
    {"Gépkocsibálló Terület", Decimal, 0},
};

bool isMandatory(int col)
{
    for (int m : kMandatory)
        if (m == col)
            return true;
    return false;
}

// Returns the NEV column of each row in query order. Extra selected columns, such as Id and Kod,
// are read but ignored.
QStringList names(const QString& sql, const QVariantList& binds = {})
{
    QStringList out;
    const RowSet rs = Session::conn().select(sql, binds);
    const int nev = rs.fieldIndex(QStringLiteral("NEV"));
    for (const QVariantList& r : rs.rows)
        out << r.value(nev).toString();
    return out;
}

// Builds a column's validation rule and its Hungarian prompt and error texts. listLength is only
// used for List columns.
sheet::Validation validationOf(const ColDef& d, int listLength)
{
    sheet::Validation v;
    const QString error = QStringLiteral("HIBA!");
    switch (d.kind) {
    case Text: {
        v.kind = sheet::Validation::TextLength;
        // Text cells must hold 1 to limit characters, so an entered empty string is rejected.
        v.minimum = 1;
        v.maximum = d.limit;
        const QString n = QString::number(d.limit);
        v.inputTitle = QStringLiteral("Maximum");
        v.inputMessage = n + QStringLiteral(" karaktert adhat meg");
        v.errorTitle = error;
        v.errorMessage = QStringLiteral("Maximum ") + n + QStringLiteral(" karaktert adhat meg");
        break;
    }
    case Whole: {
        v.kind = sheet::Validation::WholeNumber;
        v.minimum = 0;
        v.maximum = d.limit;
        // The message counts the digits of the limit rather than stating the value. For a limit of
        // 99 it says 2, and for 999999 it says 6.
        const QString digits = QString::number(QString::number(d.limit).size());
        v.inputTitle = QStringLiteral("Csak egész számok");
        v.inputMessage =
            QStringLiteral("Maximum ") + digits + QStringLiteral(" karakter adhat meg");
        v.errorTitle = error;
        v.errorMessage = QStringLiteral("Csak egész számokat adhat meg (Max ") + digits +
                         QStringLiteral(" karakter)");
        break;
    }
    case Decimal:
        v.kind = sheet::Validation::Decimal;
        v.minimum = 0;
        // Every Decimal column shares the range 0 to 999.99, whatever its limit field says.
        v.maximum = 999.99;
        v.inputTitle = QStringLiteral("Maximum:");
        v.inputMessage = QStringLiteral("999,99");
        v.errorTitle = error;
        v.errorMessage = QStringLiteral("A legnagyobb megadható érték: 999,99");
        break;
    case List: {
        v.kind = sheet::Validation::List;
        // Anchored, so that every row of the range offers the same cells.
        const QString c = columnName(d.list);
        // The list is written from 0-based row kListRow, which is sheet row kListRow + 1. A list
        // of 3 names in column AD therefore gives =$AD$(kListRow+1):$AD$(kListRow+3).
        v.listSource =
            QStringLiteral("=$%1$%2:$%1$%3").arg(c).arg(kListRow + 1).arg(kListRow + listLength);
        v.inputTitle = QStringLiteral("Kötelető mező");
        v.inputMessage = QStringLiteral("Kérem, válaszon a listából");
        v.errorTitle = error;
        v.errorMessage = QStringLiteral("Csak a listában szereplő értékek közül válszthat");
        // The cost-centre column keeps the list check but shows no input prompt.
        if (d.list == ListKtgh) {
            v.showInput = false;
            v.inputTitle.clear();
            v.inputMessage.clear();
        }
        break;
    }
    case Date:
        v.kind = sheet::Validation::Date;
        // Only dates after 1900-01-01 are accepted, and no upper bound is set.
        v.after = QDate(1900, 1, 1);
        v.inputTitle = QStringLiteral("A helyes formátum:");
        v.inputMessage = QStringLiteral("pl.:2009.01.01");
        v.errorTitle = error;
        v.errorMessage = QStringLiteral("Nem megfellő érték");
        break;
    }
    return v;
}

} // namespace

// Turns a 0-based column index into spreadsheet letters. 0 gives A, 25 gives Z, and 26 takes c=27,
// writes A, then c=1 and writes another A, giving AA.
QString columnName(int col)
{
    QString s;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar('A' + (c - 1) % 26));
    return s;
}

// Both arguments are 0-based, so cellName(0, 0) is A1.
QString cellName(int row, int col)
{
    return columnName(col) + QString::number(row + 1);
}

// Returns an empty string for an index outside the table.
QString columnTitle(int col)
{
    return col >= 0 && col < ColCount ? QString::fromUtf8(kCols[col].title) : QString();
}

// error must point to a string whenever a failure can happen, because it is written without a
// check. step is called once per data column, if it is set.
bool build(const QString& path, int thazId, int n, QString* error,
           const std::function<void()>& step)
{
    const auto tick = [&step] {
        if (step)
            step();
    };
    // The lists, as the code tables give them.
    QHash<int, QStringList> lists;
    // The pick lists are read before the workbook is created, so a database error here leaves no
    // file behind.
    lists[ListJelleg] = names(QStringLiteral("SELECT Id, Nev FROM Alb_Jelleg ORDER BY Nev"));
    lists[ListKomfort] = names(QStringLiteral("SELECT Id, Nev FROM Komf_Fok ORDER BY Nev"));
    lists[ListTulViszony] = names(QStringLiteral("SELECT Id, Nev FROM Tul_Viszony ORDER BY Nev"));
    // Only the cost centres of this condominium are listed, so this list can be empty. The other
    // two fixed lists are never empty.
    lists[ListKtgh] = names(QStringLiteral("SELECT Id, Nev, Kod FROM Ktgh WHERE Thaz_Id = ? "
                                           "ORDER BY Nev"),
                            {thazId});
    lists[ListBeftip] = {QStringLiteral("Csekk"), QStringLiteral("Utalás"),
                         QStringLiteral("Pénztár")};
    lists[ListIgenNem] = {QStringLiteral("Igen"), QStringLiteral("Nem")};

    sheet::Workbook wb(path);
    sheet::Worksheet* ws = wb.addWorksheet(QString::fromUtf8(kSheetName));
    if (!ws) {
        *error = wb.errorString();
        return false;
    }
    ws->freezePanes(1, 0);

    sheet::Format title;
    title.fontName = QStringLiteral("Arial");
    title.fontSize = 10;
    title.bold = true;
    title.hAlign = sheet::HAlign::Left;
    title.border = sheet::Border::Medium;
    const sheet::FormatRef titleRef = wb.format(title);
    for (int c = 0; c < ColCount; ++c) {
        const QString t = QString::fromUtf8(kCols[c].title);
        ws->writeString(0, c, t, titleRef);
        // Column width follows the title's length plus 2 characters of margin.
        ws->setColumnWidth(c, c, t.size() + 2);
    }
    ws->writeNumber(kThazIdRow, ColThazId, thazId);
    ws->writeNumber(kUnitCountRow, ColUnitCount, n);
    // The greatest list length, but at least 2. It sets how far the hidden row range reaches below
    // the lists.
    int listRows = 2;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        for (int i = 0; i < it.value().size(); ++i)
            ws->writeString(kListRow + i, it.key(), it.value()[i]);
        listRows = std::max(listRows, int(it.value().size()));
    }

    const QColor blue = sheet::paletteColor(37);
    const QColor grey = sheet::paletteColor(15);
    const int lastRow = n; // row n + 1 of the sheet
    for (int c = 0; c < ColCount; ++c) {
        const ColDef& d = kCols[c];
        const int listLength = d.kind == List ? lists.value(d.list).size() : 0;
        // A List column whose list is empty gets no validation. Every other kind is always
        // validated.
        const bool checked = d.kind != List || listLength > 0;
        // House number and non-empty pick lists, except the cost centre, are filled blue on even
        // sheet rows.
        const bool blueFill = c == ColHsz || (d.kind == List && d.list != ListKtgh && checked);

        // The data cells: thin borders, unlocked, grey on odd rows.
        sheet::Format cellFmt;
        cellFmt.border = sheet::Border::Thin;
        cellFmt.locked = false;
        if (d.kind == Decimal)
            cellFmt.numFormat = QStringLiteral("0.00");
        else if (d.kind == Date)
            cellFmt.numFormat = QStringLiteral("yyyy.mm.dd.");
        sheet::Format even = cellFmt;
        if (blueFill)
            even.background = blue;
        sheet::Format odd = cellFmt;
        odd.background = grey;
        const sheet::FormatRef evenRef = wb.format(even);
        const sheet::FormatRef oddRef = wb.format(odd);
        for (int r = kFirstDataRow; r <= lastRow; ++r) {
            // Sheet rows are counted from 1: row index r is row r + 1.
            const sheet::FormatRef f = (r + 1) % 2 ? oddRef : evenRef;
            // Whole-number cells start at 0, payment type at Csekk and water meter at Nem, so
            // these columns already pass validation. Every other cell is blank.
            if (d.kind == Whole)
                ws->writeNumber(r, c, 0, f);
            else if (c == ColBeftip)
                ws->writeString(r, c, QStringLiteral("Csekk"), f);
            else if (c == ColVizoras)
                ws->writeString(r, c, QStringLiteral("Nem"), f);
            else
                ws->writeBlank(r, c, f);
        }
        // With n below the first data row there are no data rows, so the range-based validation
        // and formatting are skipped.
        if (lastRow >= kFirstDataRow) {
            if (checked) {
                sheet::Validation v = validationOf(d, listLength);
                if (c == ColHsz) {
                    v.inputTitle = QStringLiteral("Kötelező mező");
                    v.inputMessage = QStringLiteral("kérem,adjon meg értéket");
                }
                ws->addValidation(kFirstDataRow, c, lastRow, c, v);
            }
            // The conditional formats repeat the stripes on rows that are later sorted or edited.
            // Only mandatory columns keep the blue on even rows.
            sheet::Format evenMark;
            if (isMandatory(c))
                evenMark.background = blue;
            sheet::Format oddMark;
            oddMark.background = grey;
            ws->addConditionalFormat(kFirstDataRow, c, lastRow, c,
                                     QStringLiteral("=MOD(ROW(),2)=0"), wb.format(evenMark));
            ws->addConditionalFormat(kFirstDataRow, c, lastRow, c,
                                     QStringLiteral("=MOD(ROW(),2)<>0"), wb.format(oddMark));
        }
        // A cost-centre column with no entries is hidden rather than left without a list.
        if (c == ColKtgh && listLength == 0)
            ws->hideColumns(c, c);
        tick();
    }

    // Only the data area is in sight: the rows below it down to the lists and the columns
    // after the lists are hidden. The list columns AD to AK stay unhidden (their cells lie
    // in hidden rows): LibreOffice drops the cells of hidden columns below row 1000 or so
    // when it saves the file, and the import would then refuse the template.
    ws->hideRows(lastRow + 1, kListRow + listRows - 1);
    ws->hideColumns(ColUnitCount + 1, sheet::kMaxCols - 1);
    // Protection comes after all the writes. Data cells stay editable because their formats are
    // unlocked, while titles, ids and lists are locked.
    ws->protect(QString::fromLatin1(kSheetPassword));
    wb.protectStructure(QString::fromLatin1(kBookPassword));
    ws->selectCell(kFirstDataRow, ColHsz);
    // Writing happens on close, so file errors appear only here and are reported through error.
    if (!wb.close()) {
        *error = wb.errorString();
        return false;
    }
    return true;
}

} // namespace UnitTemplate
