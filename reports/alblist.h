#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

class Dataset;

// The conditions of the unit list as the window holds them. A lookup takes part when its
// key is set; a range bound when its value is above 0 (its text is the value as the edit
// shows it, for the description).
struct AlblistConditions
{
    struct Choice
    {
        QVariant id;
        QString text; // what the list shows
    };
    struct Bound
    {
        double value = 0;
        QString text;
    };
    struct Range
    {
        Bound from;
        Bound to;
    };

    int vizoras = 2; // 0 "Igen", 1 "Nem", 2 "Mindegy"
    Choice jelleg;
    Choice tulv;
    Choice komf;
    Choice ktgh;
    int beftip = 3; // 0 check, 1 transfer, 2 cash desk, 3 any
    bool garazs = false;
    bool terasz = false;
    bool erkely = false;
    bool tarolo = false;
    bool gkbeallo = false;
    Range tulHanyad;
    Range terulet;
    Range lakok;
    Range legm3;
    Range szoba;
    int rend = 0;   // index into AlblistFilter::sortItems()
    int rend2 = -1; // none
};

// The unit list's query: every value bound, and the same conditions in words.
struct AlblistQuery
{
    QString sql;
    QVariantList params;
    QString description;
};

namespace AlblistFilter {
// "Név", "Albetétszám", "Tulajdoni hányad", "Terület", "Lakók száma", "Légköbméter".
QStringList sortItems();
AlblistQuery build(int thazId, const AlblistConditions& c);
} // namespace AlblistFilter

// "Albetétek listája": the units with the conditions under the title.
class TrptAlblist : public Report
{
public:
    TrptAlblist();
    ~TrptAlblist() override;

    std::unique_ptr<Dataset> Ds;
    ReportItem* Feltetel; // "Feltétel: " + the description

    // Opens the rows of the query and sets the conditions' line.
    void open(const AlblistQuery& q);

private:
    DatasetReportSource m_source;
};
