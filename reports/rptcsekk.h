#pragma once

#include "platform/report/report.h"
#include "reports/csekk.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// The postal cheque forms. The cheque-sized ones print on 210 x 106 mm with no margins,
// every entry where the pre-printed cheque expects it; the A4 ones print each payer's
// charge statement with the cheque block at the bottom of the sheet. None takes the
// working context's margins or the version footer.

// Where a cheque-sized form puts its entries (left, top, width, height in mm; a zero width
// sizes the box to its text).
struct CsekkLayout
{
    QRectF figures1, figures2, words1, words2, ref;
    QRectF name1, town1, zip1, street1, name2, town2, zip2, street2;
};

// One cheque per row of a payer dataset: amount (figures and words), payee reference,
// name, town, street address and post code.
class TrepcsekkBase : public Report
{
public:
    // With `blank` ("Összeg nélkül") the amount in figures and words is left empty.
    void setBlank(bool on) { m_blank = on; }

protected:
    TrepcsekkBase(const CsekkLayout& layout, ReportDataSource* source,
                  const QString& amountField);

private:
    bool m_blank = false;
};

// The cheques of one month (rows of the one-month dialog: ELOIRTFT, BETUVEL, SZAMLASZAM,
// NEV, VAROS, CIM, IRSZ).
class Trepcsekk : public TrepcsekkBase
{
public:
    explicit Trepcsekk(Dataset* rows);

private:
    DatasetReportSource m_source;
};

// The cheques of a period (rows of the period dialog: OSSZEG instead of ELOIRTFT).
class Trepcsekksok : public TrepcsekkBase
{
public:
    explicit Trepcsekksok(Dataset* rows);

private:
    DatasetReportSource m_source;
};

// One cheque from the single cheque dialog: its typed amount, title and name as they stand,
// town, street address and post code from its query.
class Trepcsekke : public TrepcsekkBase
{
public:
    struct Values
    {
        QString amountText; // the dialog's "Összeg:" text
        QString words;      // already framed by "***"
        QString title;      // "Befizetés jogcíme:"
        QString name;
        QString town, street, zip;
    };
    explicit Trepcsekke(const Values& v);

private:
    RowsDataSource m_source;
};

// A4 charge statements with the cheque block at the page bottom: per payer the header, the
// month's charge lines with their total, the meter readings of the month (only when there
// are any) and the cheque.
class TrepcsekkA4 : public Report
{
public:
    // The cheque block of every payer (off: a statement without cheque).
    void setChequeBlock(bool on);

protected:
    // `stars`: the amount in figures between "***" marks. `nameLine`: the text after
    // "Lakó neve - Címe:" (none: the row's NEV + " - " + CIM, in bold).
    TrepcsekkA4(bool stars, const QString& nameLine = {}, bool nameBold = true);
    // Reads the condominium's header, the payer rows of the queries one after the other, and
    // the charge lines and meter readings of the months from `first` to `last`.
    void load(int thazId, const QString& first, const QString& last, int albId, int lakoId,
              const QList<Csekk::Query>& payers);

    std::unique_ptr<Dataset> m_payers, m_charges, m_meters;

private:
    DatasetReportSource m_payerSource, m_chargeSource, m_meterSource;
    ReportBand* m_cheque = nullptr;
    QString m_thazName, m_thazTown, m_thazStreet, m_monthTitle;
};

// The statements of the one-month dialog's payers, each on a new page.
class Trepcsekka4 : public TrepcsekkA4
{
public:
    Trepcsekka4();
    // The one-month dialog's payer query of each month, months in order ("yyyymm").
    void open(int thazId, const QStringList& months, const QList<Csekk::Query>& payers);
};

// The statement of the single cheque dialog's unit and resident: the database's amount, the
// dialog's name and address.
class Trepcsekkea4 : public TrepcsekkA4
{
public:
    Trepcsekkea4(const QString& name, const QString& address);
    void open(int thazId, int albId, int lakoId, const QString& tho);
};
