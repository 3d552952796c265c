/*
 * Builds two line lists, MERLEG and EREDKIM, once for their owner object and answers two questions
 * from them: the MEGNEV of a key, found by row lookup, and a line the user picks in
 * TfrmNfkValaszt. After a pick, the choice is read from the current row of the same dataset that
 * was handed to the dialog. namePickRow builds the read-only name field and "..." button that a
 * window connects to pick.
 */
#include "masterdata/besorolas.h"

#include "core/dataset.h"
#include "masterdata/frmnfkvalaszt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the query at once and hides every field not named in visible. The pick list then shows
// only those columns, while REC_ID stays readable as the key.
Dataset* lineList(QObject* parent, const QString& sql, const QStringList& visible)
{
    auto* ds = new Dataset(parent);
    ds->setSql(sql);
    ds->setKeyField(QStringLiteral("REC_ID"));
    ds->open();
    for (const QString& f : ds->fieldNames())
        ds->setVisible(f, visible.contains(f));
    return ds;
}

} // namespace

BesorolasLists::BesorolasLists(QObject* parent) : QObject(parent)
{
    merleg = lineList(this,
                      QStringLiteral("select REC_ID, JEL1, JEL2, MEGNEV, VALASZTHAT from MERLEG "
                                     "order by REC_ID"),
                      {QStringLiteral("JEL1"), QStringLiteral("JEL2"), QStringLiteral("MEGNEV"),
                       QStringLiteral("VALASZTHAT")});
    eredkim = lineList(this,
                       QStringLiteral("select REC_ID, JEL1, JEL2, JEL3, MEGNEV, VALASZTHAT "
                                      "from EREDKIM order by REC_ID"),
                       {QStringLiteral("JEL1"), QStringLiteral("JEL2"), QStringLiteral("JEL3"),
                        QStringLiteral("MEGNEV"), QStringLiteral("VALASZTHAT")});
}

QString BesorolasLists::name(bool balance, int recId) const
{
    if (recId <= 0)
        return {};
    // balance selects MERLEG, otherwise EREDKIM. The same key can name different lines in the two
    // lists.
    const Dataset* lines = balance ? merleg : eredkim;
    const int row = lines->findRow(QStringLiteral("REC_ID"), recId);
    return row < 0 ? QString() : lines->value(row, QStringLiteral("MEGNEV")).toString();
}

bool BesorolasLists::pick(QWidget* parent, bool balance, const QString& panelText, int* recId,
                          QString* lineName)
{
    Dataset* lines = balance ? merleg : eredkim;
    TfrmNfkValaszt f(parent);
    f.setWindowTitle(balance ? QStringLiteral("Mérleg") : QStringLiteral("Eredmény kimutatás"));
    f.setDataset(lines);
    f.Panel1->setText(panelText);
    // The return value of exec is not used. The dialog's Valasztott flag and the dataset's current
    // row carry the choice.
    f.exec();
    // A line whose VALASZTHAT is not 1 is refused just like a cancel, and *recId and *lineName
    // keep their old values. For example, choosing a row with VALASZTHAT 0 returns false.
    if (!f.Valasztott || lines->isEmpty()
        || lines->value(QStringLiteral("VALASZTHAT")).toInt() != 1)
        return false;
    *recId = lines->value(QStringLiteral("REC_ID")).toInt();
    *lineName = lines->value(QStringLiteral("MEGNEV")).toString();
    return true;
}

QWidget* namePickRow(QWidget* parent, QLineEdit** name, QPushButton** button)
{
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    // With no margins the row lines up with the other fields of a form layout. The name cannot
    // take focus, so Tab goes straight to the button.
    lay->setContentsMargins(0, 0, 0, 0);
    *name = new QLineEdit(row);
    (*name)->setReadOnly(true);
    (*name)->setFocusPolicy(Qt::NoFocus);
    *button = new QPushButton(QStringLiteral("..."), row);
    (*button)->setAutoDefault(false);
    (*button)->setFixedWidth(32);
    // The name takes all spare width (stretch 1), and the 32-pixel button keeps its size. The
    // button is not auto-default, so Enter in the surrounding dialog does not press it.
    lay->addWidget(*name, 1);
    lay->addWidget(*button);
    return row;
}
