#include "masterdata/frmkamatlab.h"

#include "core/controls/dateedit.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/emptydate.h"
#include "core/workdate.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace
{

// The date that stands for "no date".

bool isDateEdit(const QWidget* w)
{
    return w &&
           (qobject_cast<const QDateEdit*>(w) || qobject_cast<const QDateEdit*>(w->parentWidget()));
}

} // namespace

TFrmKamatlab::TFrmKamatlab(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Késedelmi Kamatlábak"));
    setRowKind(QStringLiteral("Kamatláb"));
    GroupBox2->setTitle(QStringLiteral(" Késedelmi kamat mértéke "));
    // Rates are few: no stepping buttons and no typed search.
    for (QAction* a : ToolBar1->actions()) {
        QWidget* w = ToolBar1->widgetForAction(a);
        if (w && w->isAncestorOf(first)) // the navigation bar
            a->setVisible(false);
    }
    if (!ToolBar1->actions().isEmpty() && ToolBar1->actions().constFirst()->isSeparator())
        ToolBar1->actions().constFirst()->setVisible(false);
    KeresLabel->hide();
    Kereses->hide();

    ertek = new TNumEdit(GroupBox2);
    ertek->setEditType(etFloat);
    ertek->Decimals = 2;
    ertek->setMaxLength(7);
    ertek->AutoFocus = false;
    addField(QStringLiteral("Kamat mértéke(%)*:"), ertek);

    auto* period = new QWidget(GroupBox2);
    auto* lay = new QHBoxLayout(period);
    lay->setContentsMargins(0, 0, 0, 0);
    datum = new DateEdit(period);
    Ig = new DateEdit(period);
    Ig->setReadOnly(true);
    Ig->setFocusPolicy(Qt::NoFocus);
    Ig->setCalendarPopup(false);
    Ig->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The newest rate has no end: the empty date shows nothing.
    Ig->setMinimumDate(emptyDate());
    Ig->setSpecialValueText(QStringLiteral(" "));
    lay->addWidget(datum);
    lay->addWidget(new QLabel(QStringLiteral("-"), period));
    lay->addWidget(Ig);
    lay->addStretch(1);
    period->setFocusProxy(datum);
    addField(QStringLiteral("Érvényesség*:"), period);

    addFieldCheck(ertek, [this] { return ertekCheck(); });
    addFieldCheck(datum, [this] { return datumCheck(); });

    Dataset* ds = dm->Kamatlab;
    ds->close();
    ds->setSql(QStringLiteral("select ID, DATUM, ERTEK, IG from KAMATLAB ORDER BY DATUM DESC"));
    setList(ds, QStringLiteral("ID"));
    setProcedures(QStringLiteral("KAMATLAB_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("KAMATLAB_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("DATUM"), QStringLiteral("Érvényesség kezdete")},
                {QStringLiteral("ERTEK"), QStringLiteral("Kamat mértéke")},
                {QStringLiteral("IG"), QStringLiteral("Érvényesség vége")}});
    FormCreate();
}

QString TFrmKamatlab::ertekCheck() const
{
    // The edit rewrites a rejected text when it is left and keeps the mark of the error.
    if (ertek->hasError() || !ertek->CheckAndFormat())
        return QStringLiteral("Helytelen érték megadás");
    return {};
}

QString TFrmKamatlab::datumCheck() const
{
    const QDate d = datum->date();
    if (isEmptyDate(d))
        return QStringLiteral("A dátum megadása kötelező");
    return {};
}

void TFrmKamatlab::Fill(bool blank)
{
    if (blank) {
        ertek->SetValue(0);
        datum->setDate(WorkDate::today());
        Ig->setDate(emptyDate());
        return;
    }
    Dataset* ds = list();
    ertek->SetValue(ds->value(QStringLiteral("ERTEK")).toDouble());
    datum->setDate(ds->value(QStringLiteral("DATUM")).toDate());
    const QDate ig = ds->value(QStringLiteral("IG")).toDate();
    Ig->setDate(ig.isValid() ? ig : emptyDate());
}

QVariantMap TFrmKamatlab::writeParams() const
{
    return {{QStringLiteral("DATUM"), datum->date()}, {QStringLiteral("ERTEK"), ertek->Value()}};
}

QString TFrmKamatlab::repositionField() const
{
    return QStringLiteral("DATUM");
}

bool TFrmKamatlab::keepsNavKeys(QWidget* w) const
{
    // On a button Enter presses it (below); the key passes its parents on the way there.
    return TCodeTableForm::keepsNavKeys(w) || isDateEdit(w) ||
           qobject_cast<QPushButton*>(QApplication::focusWidget());
}

bool TFrmKamatlab::keepsEscKey(QWidget*) const
{
    // The key reaches the panel and the window too when the date field leaves it.
    return isDateEdit(QApplication::focusWidget());
}

void TFrmKamatlab::FormClose()
{
    TCodeTableForm::FormClose();
    list()->close();
}

void TFrmKamatlab::keyPressEvent(QKeyEvent* e)
{
    // Esc left to the date field does not reach the dialog, which would close the window.
    if (e->key() == Qt::Key_Escape && EditMode != Browse) {
        e->accept();
        return;
    }
    TCodeTableForm::keyPressEvent(e);
}
