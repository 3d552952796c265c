/*
 * Builds the ledger turnover list on the shared ledger-line layout. Day groups sit outside and
 * account groups inside them, matching the turnover query's order. Each account footer gives that
 * account's plain debit, credit, side and balance for the day.
 */
#include "reports/rptfoforg.h"

TRptfoforg::TRptfoforg()
    : LedgerLinesReport(QStringLiteral("Főkönyvi forgalom"), QStringLiteral("FKV.szám"),
                        QStringLiteral(",0"), QStringLiteral("Ellenszámla"))
{
    datum = &addGroup(QStringLiteral("DATUM"));
    datum->header(kLine + 1).field(0, 0.5, 40, kLine, QStringLiteral("DATUM")).setBold();

    fkv = &addGroup(QStringLiteral("FKV"));
    fkv->header(kLine).computed(0, 0, 170, kLine, &accountText).setBold();
    ReportBand& ff = fkv->footer(kLine + 1);
    ff.computed(0, 0, 170, kLine, [](const ReportContext& c) {
          return accountText(c) + QStringLiteral(" forgalma összesen:");
      });
    totals(ff, 0, QStringLiteral(",0"), Openings::None);
}
