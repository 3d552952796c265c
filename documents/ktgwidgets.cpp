/*
 * Helpers shared by the cost-plan windows: year combos filled from a statement and extended with
 * the working year, row colouring by main group, and the common key handling.
 */
#include "documents/ktgwidgets.h"

#include "core/controls/mtdbgrid.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>

void loadYears(QWidget* owner, QComboBox* combo, const QString& sql)
{
    tryDb(owner, [&] {
        const RowSet years = Session::conn().select(sql);
        for (const QVariantList& r : years.rows)
            combo->addItem(r.value(0).toString(), r.value(0));
    });
    // Runs even when the load failed, so the combo always starts with no year chosen.
    combo->setCurrentIndex(-1);
}

void offerYear(QComboBox* combo, int year)
{
    if (year <= 0 || combo->findData(year) >= 0)
        return;
    int at = 0;
    // Assumes the items ascend. With 2022 and 2024 listed, offering 2023 stops at index 1 and
    // inserts it between them.
    while (at < combo->count() && combo->itemData(at).toInt() < year)
        ++at;
    combo->insertItem(at, QString::number(year), year);
    combo->setCurrentIndex(-1);
}

int chosenYear(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void paintByMainGroup(TMTDBGrid* grid, Dataset* ds, const QColor& mainGroup2)
{
    // One delegate serves every column. Rows with a null FCS, or with a main group other than 0, 1
    // or 2, keep the default style.
    auto* d = new RowStyleDelegate(grid, [ds, mainGroup2](int row) {
        RowStyleDelegate::Style st;
        const QVariant fcs = ds->value(row, QStringLiteral("FCS"));
        if (fcs.isNull())
            return st;
        switch (fcs.toInt()) {
        case 0:
            st.background = kIncomeColour;
            break;
        case 1:
            st.background = kExpenseColour;
            break;
        case 2:
            st.background = mainGroup2;
            break;
        default:
            break;
        }
        return st;
    });
    for (int i = 0; i < ds->model()->columnCount(); ++i)
        grid->setItemDelegateForColumn(i, d);
}

bool handleDialogKey(QKeyEvent* e, bool own, QAbstractButton* cancel,
                     const std::function<bool(bool next)>& move)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        if (!own)
            cancel->click();
        break;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // When `own` is set, the key still counts as handled and is accepted, so it never reaches
        // the dialog. The result of move is ignored.
        if (!own)
            move(!shift);
        break;
    case Qt::Key_Up:
        if (!own)
            move(shift);
        break;
    default:
        return false;
    }
    e->accept();
    return true;
}
