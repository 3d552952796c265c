/*
 * Edits VAT keys on the shared code-table form. The constructor builds the fields and binds their
 * leave checks. It chooses the lists for the type and for the hidden bookkeeping link, and names
 * the insert and delete procedures and the shown columns before FormCreate. Fill moves the current
 * list row, or defaults for a blank one, into the fields, and writeParams sends them back. The
 * back button caption is refreshed after each requery, on activation and on the return to Browse.
 * Esc and navigation keys are left to date and combo fields, and Esc outside Browse is swallowed.
 */
#include "masterdata/frmafakulcs.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/valuecheck.h"
#include "core/workdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace {

// A date edit's inner editor has the DateEdit as its parent, so checking the parent also covers
// focus inside the date field.
bool isDateOrCombo(const QWidget* w)
{
    return w
           && (qobject_cast<const QComboBox*>(w) || qobject_cast<const DateEdit*>(w)
               || qobject_cast<const DateEdit*>(w->parentWidget()));
}

} // namespace

TFrmAFAKulcs::TFrmAFAKulcs(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak\\Könyvelési adatok\\ÁFA Kulcsok"));
    setRowKind(QStringLiteral("ÁFA Kulcs"));
    back->setToolTip(QStringLiteral("Az ÁFA Kulcsok ablak bezárása"));

    Afatipus = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("ÁFA típusa*:"), Afatipus,
             QStringLiteral("Válassza ki az  ÁFA típusát!"));
    Kulcs = new TNumEdit(GroupBox2);
    Kulcs->setEditType(etFloat);
    Kulcs->Decimals = 2;
    Kulcs->setMaxLength(7);
    Kulcs->AutoFocus = false;
    addField(QStringLiteral("ÁFA mértéke(%)*:"), Kulcs,
             QStringLiteral("Adja meg az ÁFA mértékét! A mező kitöltése kötelező! (Max xxx "
                            "szám)"));
    Nev = addTextField(QStringLiteral("Megnevezés*:"), 50,
                       QStringLiteral("Adja meg az ÁFA megnevezését! A mező kitöltése kötelező! "
                                      "(Max 50 karakter)"));
    jel = addTextField(QStringLiteral("ÁFA kulcs jele*:"), 2,
                       QStringLiteral("Adja meg a számlán megjlentetni kivánt ÁFA jelet "
                                      "(pl: TM)"));
    tol = new DateEdit(GroupBox2);
    addField(QStringLiteral("Érvényesség kezdete:"), tol,
             QStringLiteral("Érvényesség kezdetének megadása"));
    auto* igBox = new QWidget(GroupBox2);
    auto* igLay = new QHBoxLayout(igBox);
    igLay->setContentsMargins(0, 0, 0, 0);
    igCheck = new QCheckBox(igBox);
    ig = new DateEdit(igBox);
    igLay->addWidget(igCheck);
    igLay->addWidget(ig, 1);
    // Focus given to the end-date row lands on the tick box, so the date is reached through it.
    igBox->setFocusProxy(igCheck);
    addField(QStringLiteral("Érvényesség vége:"), igBox);
    igCheck->setToolTip(QStringLiteral("Érvényesség végének megadása"));
    ig->setToolTip(igCheck->toolTip());
    // The end date can be edited only while the box is ticked. Fill sets both states to match as
    // well.
    connect(igCheck, &QCheckBox::toggled, ig, &QWidget::setEnabled);
    Konyveles = new DbLookupCombo(GroupBox2);
    QLabel* konyvelesLabel = addField(QStringLiteral("Könyvelési kapcsolat*:"), Konyveles,
                                      QStringLiteral("Válassza ki a könyvelési kapcsolatot!"));
    // The link is read and written but never shown, so its label is hidden too.
    konyvelesLabel->hide();
    Konyveles->hide();
    const QString searchHint = QStringLiteral("Abban az oszlopban keresi a megadott elemet, "
                                              "amelyikbe belekattintottunk. ");
    Kereses->setToolTip(searchHint);
    KeresLabel->setToolTip(searchHint);

    addFieldCheck(Kulcs, [this] { return KulcsExit(); });
    addFieldCheck(Nev, [this] { return NevCheck(); });
    // The end date is checked only when the date field is left. CheckFields does not run this
    // check.
    addFieldCheck(ig, [this] { return igCheckDates(); });

    // The bookkeeping link lists the accounts of the current condominium's books.
    const int thazRow = dm->Tbl->isOpen()
                            ? dm->Tbl->findRow(QStringLiteral("ID"), AktThazId)
                            : -1;
    // When no condominium row is found, AktFkvTipus keeps whatever value it already had.
    if (thazRow >= 0)
        AktFkvTipus = dm->Tbl->value(thazRow, QStringLiteral("FKV_TIPUS")).toInt();
    // A non-zero book type lists Szrend_View by FRNEV, and zero lists Rovat by ROVATNEV, both
    // keyed by ID. The chosen dataset is remembered so that FormClose can close it.
    if (AktFkvTipus != 0) {
        m_konyvelesList = dm->Szrend_View;
        m_konyvelesList->open();
        Konyveles->setListSource(m_konyvelesList, QStringLiteral("ID"), QStringLiteral("FRNEV"));
    } else {
        m_konyvelesList = dm->Rovat;
        m_konyvelesList->open();
        Konyveles->setListSource(m_konyvelesList, QStringLiteral("ID"),
                                 QStringLiteral("ROVATNEV"));
    }
    // Seged is a shared dataset. It is pointed at the AFA type rows here and closed again in
    // FormClose.
    dm->Seged->setSql(QStringLiteral("Select * From Seged Where TABLA = 'AFA' ORDER BY KOD"));
    dm->Seged->open();
    Afatipus->setListSource(dm->Seged, QStringLiteral("KOD"), QStringLiteral("NEV"));

    setList(dm->Afa_view, QStringLiteral("ID"));
    setProcedures(QStringLiteral("AFA_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("AFA_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("KULCS"), QStringLiteral("Áfakulcs")},
                {QStringLiteral("NEV"), QStringLiteral("megnevezés")},
                {QStringLiteral("TOL"), QStringLiteral("Érvénesség(tól)")},
                {QStringLiteral("IG"), QStringLiteral("Érvényesség(ig)")},
                {QStringLiteral("AFATIPUS"), QStringLiteral("ÁFA típusa")},
                {QStringLiteral("AFAJEL"), QStringLiteral("ÁFA jele")}});
    FormCreate();
    setBackCaption();
}

void TFrmAFAKulcs::setBackCaption()
{
    back->setText(list()->isEmpty() ? QStringLiteral("Vissza") : QStringLiteral("Választ"));
}

QString TFrmAFAKulcs::KulcsExit()
{
    bool ok = false;
    // A value that cannot be read sets ok to false and is refused before the range check.
    const double rate = Kulcs->GetValue(&ok);
    if (!ok)
        return QStringLiteral("Helytelen érték megadás");
    // The range is 0 to 99 inclusive: 99 passes, while 99.5 and -1 fail.
    if (rate > 99 || rate < 0)
        return QStringLiteral("Az ÁFA mértéke 0-99%-ig terjedhet!");
    // The database keeps whole percentages: a rate with decimals would be stored changed.
    const QString kept = ValueCheck::problem(rate, 0);
    if (!kept.isEmpty())
        return QStringLiteral("A(z) %1 érték nem adható meg: %2.").arg(Kulcs->text(), kept);
    // Only an empty name is proposed. For example, rate 27 with type text T gives the name "27% -
    // os T" and the mark "27". A type key above 1 gives the mark "TM" instead.
    if (Nev->text().isEmpty()) {
        const QString whole = QString::number(std::round(rate), 'f', 0);
        Nev->setText(whole + QStringLiteral("% - os ") + Afatipus->currentText());
        jel->setText(Afatipus->keyValue().toInt() > 1 ? QStringLiteral("TM") : whole);
    }
    return {};
}

QString TFrmAFAKulcs::NevCheck() const
{
    if (Nev->text().isEmpty())
        return QStringLiteral("A megnevezés megadása kötelező");
    // The name is sent upper-cased, so two names that differ only in case are compared as equal.
    return CodeTable::probe(QStringLiteral("IS_AFA_DUPLICATED"),
                            {{QStringLiteral("NEV"), Nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmAFAKulcs::igCheckDates() const
{
    // Nothing is checked while the box is unticked or either date is empty. An end date equal to
    // the start date passes.
    if (!igCheck->isChecked() || ig->isEmpty() || tol->isEmpty())
        return {};
    return ig->value() < tol->value() ? QStringLiteral("Rossz dátum megadás!") : QString();
}

bool TFrmAFAKulcs::CheckFields()
{
    // The end date is checked only when it is left.
    return runCheck(Kulcs) && runCheck(Nev);
}

void TFrmAFAKulcs::Fill(bool blank)
{
    const Dataset* l = list();
    auto field = [l](const char* f) { return l->value(QString::fromLatin1(f)); };
    // A blank row starts with rate 0, today as the start, no end date, no type and link 1.
    Kulcs->SetValue(blank ? 0.0 : field("KULCS").toDouble());
    tol->setValue(blank ? WorkDate::today() : field("TOL").toDate());
    ig->setValue(blank ? QDate() : field("IG").toDate());
    // The tick follows whether the row has an end date, and the date field is enabled to match.
    igCheck->setChecked(!ig->isEmpty());
    ig->setEnabled(igCheck->isChecked());
    Afatipus->setKeyValue(blank ? QVariant() : field("TIPUS"));
    Nev->setText(blank ? QString() : field("NEV").toString());
    jel->setText(blank ? QString() : field("AFAJEL").toString());
    // writeParams sends m_konyveles, not the hidden combo's key. A link value missing from the
    // combo's list therefore survives a save.
    m_konyveles = blank ? QVariant(1) : field("KONYVELES");
    Konyveles->setKeyValue(m_konyveles);
}

// IG is sent as null while unticked, whatever date the field still shows. KULCS goes as a rounded
// integer.
QVariantMap TFrmAFAKulcs::writeParams() const
{
    // The rate check lets only whole percentages through.
    return {{QStringLiteral("TIPUS"), Afatipus->keyValue()},
            {QStringLiteral("KULCS"), qRound(Kulcs->GetValue())},
            {QStringLiteral("NEV"), Nev->text()},
            {QStringLiteral("JEL"), jel->text()},
            {QStringLiteral("TOL"), tol->param()},
            {QStringLiteral("KONYVELES"), m_konyveles},
            {QStringLiteral("IG"), igCheck->isChecked() ? ig->param() : QVariant()}};
}

void TFrmAFAKulcs::requery()
{
    // The row count may have changed, so the caption is set again.
    TCodeTableForm::requery();
    setBackCaption();
}

void TFrmAFAKulcs::FormActivate()
{
    Fill(false);
    setBackCaption();
}

void TFrmAFAKulcs::editModeChanged()
{
    // The caption is refreshed only on the way back to Browse and is left alone while editing.
    if (EditMode == Browse)
        setBackCaption();
}

void TFrmAFAKulcs::FormClose()
{
    // Closes the datasets this window opened: its list, the link list chosen in the constructor,
    // and Seged.
    TCodeTableForm::FormClose();
    list()->close();
    if (m_konyvelesList)
        m_konyvelesList->close();
    dm->Seged->close();
}

bool TFrmAFAKulcs::keepsNavKeys(QWidget* w) const
{
    return isDateOrCombo(w);
}

bool TFrmAFAKulcs::keepsEscKey(QWidget* w) const
{
    // A key the field ignores travels on to its parents: the field with the focus decides.
    return isDateOrCombo(w) || isDateOrCombo(QApplication::focusWidget());
}

void TFrmAFAKulcs::keyPressEvent(QKeyEvent* e)
{
    // Esc left to a lookup or a date field does nothing there; it must not close the window.
    if (e->key() == Qt::Key_Escape && EditMode != Browse) {
        e->accept();
        return;
    }
    TCodeTableForm::keyPressEvent(e);
}
