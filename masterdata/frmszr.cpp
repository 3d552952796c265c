/*
 * Edits the chart of accounts through the shared code-table form, with inserts and deletes done by
 * the SZREND procedures. Each row has an account number, a short and a long name, a kind chosen
 * with two radio buttons, an optional collective parent and a classification line id. The
 * constructor filters the shared account view down to collective accounts for the parent combo,
 * while the list itself reads SZRV. Fill and writeParams map the fields to those columns,
 * CheckFields adds the kind check to the base checks, and besbtnClick picks the classification
 * line from a list that depends on the account number's class.
 */
#include "masterdata/frmszr.h"

#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "masterdata/besorolas.h"
#include "masterdata/szrend.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


TFrmSzr::TFrmSzr(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Számlatükör"));
    setRowKind(QStringLiteral("Számla"));

    Fkv = addTextField(QStringLiteral("Számlaszám*:"), 10);
    auto* kinds = new QWidget(GroupBox2);
    auto* kindLay = new QHBoxLayout(kinds);
    kindLay->setContentsMargins(0, 0, 0, 0);
    fs = new QRadioButton(QStringLiteral("&Forgalmi számla"), kinds);
    gs = new QRadioButton(QStringLiteral("&Gyűjtő számla"), kinds);
    kindLay->addWidget(fs);
    kindLay->addWidget(gs);
    kindLay->addStretch(1);
    // Id 0 is a posting account and 1 a collective account, which are the values FA stores.
    m_kind = new QButtonGroup(this);
    m_kind->addButton(fs, 0);
    m_kind->addButton(gs, 1);
    fieldsLayout()->addRow(QString(), kinds);
    rnev = addTextField(QStringLiteral("Rövid név*:"), 50);
    Nev = addTextField(QStringLiteral("Megnevezés*:"), 100);
    ParentId = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("Gyüjtőszámla:"), ParentId);
    fieldsLayout()->addRow(QStringLiteral("Besorolás:"),
                           namePickRow(GroupBox2, &besorolasNev, &besbtn));
    connect(besbtn, &QPushButton::clicked, this, &TFrmSzr::besbtnClick);

    addFieldCheck(Fkv, [this] { return FkvCheck(); });
    addFieldCheck(rnev, [this] { return rnevCheck(); });
    addFieldCheck(Nev, [this] { return NevCheck(); });

    // The parent list offers the collective accounts while the window is open.
    dm->Szrend_View->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("FA")).toInt() == 1;
    });
    // A view that is already open is left open and used with the filter set above.
    if (!dm->Szrend_View->isOpen())
        dm->Szrend_View->open();
    ParentId->setListSource(dm->Szrend_View, QStringLiteral("ID"), QStringLiteral("FRNEV"));
    // m_lines supplies both the name shown for a classification id and the picker used by
    // besbtnClick.
    m_lines = new BesorolasLists(this);

    SzrV = new Dataset(this);
    // Rows come ordered by account number and then by PARENT.
    SzrV->setSql(QStringLiteral("select PARENT, FKV, ID, PARENTID, RNEV, NEV, FA, BESOROLAS "
                                "from SZRV order by FKV, PARENT"));
    SzrV->setKeyField(QStringLiteral("ID"));
    setList(SzrV, QStringLiteral("ID"));
    setProcedures(QStringLiteral("SZREND_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("SZREND_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("PARENT"), QStringLiteral("Gyűjtőszámla")},
                {QStringLiteral("FKV"), QStringLiteral("Számlaszám")},
                {QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    FormCreate();
}

QString TFrmSzr::initialSort() const
{
    return QStringLiteral("FKV,PARENTID");
}

QString TFrmSzr::repositionField() const
{
    // Whatever column was clicked, the list returns by the account number.
    return QStringLiteral("FKV");
}

void TFrmSzr::setKind(int fa)
{
    RadioGroup::setCheckedId(m_kind, fa);
}

QString TFrmSzr::lineName(const QString& fkv, int recId) const
{
    // An account number with no class gets no line name; the Balance class selects one list of
    // m_lines, and any other class selects the second.
    const Szrend::AccountClass c = Szrend::accountClass(fkv);
    if (c == Szrend::AccountClass::None)
        return {};
    return m_lines->name(c == Szrend::AccountClass::Balance, recId);
}

void TFrmSzr::Fill(bool blank)
{
    if (blank) {
        Fkv->clear();
        rnev->clear();
        Nev->clear();
        ParentId->setKeyValue({});
        // -1 matches neither radio id, so a new account starts with no kind chosen and CheckFields
        // asks for one.
        setKind(-1);
        m_besorolas = 0;
        besorolasNev->clear();
        return;
    }
    const QString fkv = SzrV->value(QStringLiteral("FKV")).toString();
    Fkv->setText(fkv);
    rnev->setText(SzrV->value(QStringLiteral("RNEV")).toString());
    Nev->setText(SzrV->value(QStringLiteral("NEV")).toString());
    const int parent = SzrV->value(QStringLiteral("PARENTID")).toInt();
    // A parent id of 0, or a null one, leaves the combo empty.
    ParentId->setKeyValue(parent > 0 ? QVariant(parent) : QVariant());
    // FA 1 checks the collective button; any other value, null included, checks the posting
    // button.
    setKind(SzrV->value(QStringLiteral("FA")).toInt() == 1 ? 1 : 0);
    m_besorolas = SzrV->value(QStringLiteral("BESOROLAS")).toInt();
    // The line name is looked up by the account number's class, so the same id can show under
    // either list.
    besorolasNev->setText(lineName(fkv, m_besorolas));
}

QString TFrmSzr::FkvCheck() const
{
    if (Fkv->text().isEmpty())
        return QStringLiteral("A számlaszám megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_SZRENDFKV_DUPLICATED"),
                            {{QStringLiteral("FKV"), Fkv->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmSzr::rnevCheck()
{
    if (rnev->text().isEmpty())
        return QStringLiteral("A Rövidnév megadása kötelező");
    const QString refusal = CodeTable::probe(
        QStringLiteral("IS_SZRENDRNEV_DUPLICATED"),
        {{QStringLiteral("RNEV"), rnev->text().toUpper()},
         {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
    // Only a name that passed the duplicate probe is copied into an empty Megnevezés; a short name
    // "Bank", for example, fills an empty long name with "Bank".
    if (refusal.isEmpty() && Nev->text().isEmpty())
        Nev->setText(rnev->text());
    return refusal;
}

QString TFrmSzr::NevCheck() const
{
    if (Nev->text().isEmpty())
        return QStringLiteral("A megnevezés megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_SZRENDNEV_DUPLICATED"),
                            {{QStringLiteral("NEV"), Nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

bool TFrmSzr::CheckFields()
{
    // The base checks run first; the kind is checked only after they all pass, and a failure there
    // puts focus on the posting button.
    if (!TCodeTableForm::CheckFields())
        return false;
    if (!fs->isChecked() && !gs->isChecked()) {
        Dialogs::error(this, QStringLiteral("A számlatípus megadása kötelező"));
        refocus(fs);
        return false;
    }
    return true;
}

QVariantMap TFrmSzr::writeParams() const
{
    // An empty parent combo gives 0 after toInt, which Fill reads back as no parent.
    return {{QStringLiteral("PARENTID"), ParentId->keyValue().toInt()},
            {QStringLiteral("FKV"), Fkv->text()},
            {QStringLiteral("RNEV"), rnev->text()},
            {QStringLiteral("NEV"), Nev->text()},
            {QStringLiteral("FA"), gs->isChecked() ? 1 : 0},
            {QStringLiteral("BESOROLAS"), m_besorolas}};
}

void TFrmSzr::requery()
{
    TCodeTableForm::requery();
    // A new collective account is offered as a parent at once.
    dm->Szrend_View->open();
}

void TFrmSzr::besbtnClick()
{
    // A pending leave check of the current field must pass before the picker opens; otherwise
    // nothing happens.
    if (!flushExitCheck())
        return;
    // The class comes from the account number as typed; with no class there is no list to pick
    // from, so the button does nothing.
    const Szrend::AccountClass c = Szrend::accountClass(Fkv->text());
    if (c == Szrend::AccountClass::None)
        return;
    QString name;
    // pick is given m_besorolas to update, and the shown name changes only when pick reports a
    // choice.
    if (m_lines->pick(this, c == Szrend::AccountClass::Balance,
                      QStringLiteral("Számla neve: ") + Fkv->text() + QStringLiteral(" - ")
                          + Nev->text(),
                      &m_besorolas, &name))
        besorolasNev->setText(name);
}

void TFrmSzr::FormClose()
{
    TCodeTableForm::FormClose();
    SzrV->close();
    // Closing before clearing the filter leaves the shared view with no filter for its next user.
    dm->Szrend_View->close();
    dm->Szrend_View->clearFilter();
}
