/*
 * A dialog for a supplementary data type: the name field of TKiegNameDialog plus two radio groups,
 * one for whether an answer is required and one for the answer's type. The answer type's letter
 * comes from its button's position in kTipusok. showRow, setKell and setValaszTip drive the radio
 * buttons from a stored row, and write sends the chosen values to KiegTips::write.
 */
#include "masterdata/frmtipkez.h"

#include "masterdata/kiegtips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox* radioGroup(const QString& caption, const QStringList& items, QButtonGroup** group,
                      QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* lay = new QVBoxLayout(box);
    *group = new QButtonGroup(box);
    // Button ids follow the items' order, so id 0 is the first item. kell, setKell and kTipusok
    // depend on this numbering.
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items[i], box);
        (*group)->addButton(rb, i);
        lay->addWidget(rb);
    }
    // Focus given to the box goes to its first button.
    box->setFocusProxy((*group)->button(0));
    return box;
}

// Index i is the letter of answer-type button i: 0 is C, 1 is N and 2 is D.
const QString kTipusok = QStringLiteral("CND");

} // namespace

TfrmTipKez::TfrmTipKez(QWidget* parent) : TKiegNameDialog(parent)
{
    setWindowTitle(QStringLiteral("Kiegészítő adattípus"));
    rg1 = radioGroup(QStringLiteral(" Kötelező válasz "),
                     {QStringLiteral("Kell"), QStringLiteral("Nem kell")}, &rg1Items, this);
    rg2 = radioGroup(QStringLiteral(" Válasz típusa"),
                     {QStringLiteral("Szöveg"), QStringLiteral("Szám"), QStringLiteral("Dátum")},
                     &rg2Items, this);
    body()->addWidget(rg1);
    body()->addWidget(rg2);
    connect(rg1Items, &QButtonGroup::idClicked, this, &TfrmTipKez::rg1Click);
}

void TfrmTipKez::rg1Click()
{
    // The answer-type group is shown only while "Nem kell" is chosen. Each change of the first
    // group also resets the answer type to its first button.
    rg2->setVisible(!kell());
    rg2Items->button(0)->setChecked(true);
}

void TfrmTipKez::setKell(bool on)
{
    rg1Items->button(on ? 0 : 1)->setChecked(true);
    // Calling setChecked does not emit idClicked, so the visibility and reset of rg2 must be done
    // here by calling rg1Click directly.
    rg1Click();
}

void TfrmTipKez::setValaszTip(const QString& vtip)
{
    // Only the first letter of the trimmed text counts. An unknown letter gives -1, and an empty
    // text gives 0, so either way the first button is chosen. For example " N" chooses button 1.
    const int i = kTipusok.indexOf(vtip.trimmed().left(1));
    rg2Items->button(i < 0 ? 0 : i)->setChecked(true);
}

bool TfrmTipKez::kell() const
{
    // With no button checked, checkedId is -1, so this returns false.
    return rg1Items->checkedId() == 0;
}

QChar TfrmTipKez::valaszTip() const
{
    // A required answer always gets the type 'C', whatever rg2 shows.
    if (kell())
        return QLatin1Char('C');
    const int i = rg2Items->checkedId();
    return kTipusok.at(i < 0 ? 0 : i);
}

void TfrmTipKez::FormActivate()
{
    // A new type starts with an empty name and "Nem kell". This is set before the base
    // FormActivate moves the focus to the name.
    if (EditMode == 1) {
        Edit1->clear();
        setKell(false);
    }
    TKiegNameDialog::FormActivate();
}

QString TfrmTipKez::duplicateRefusal(const QString& name) const
{
    return KiegTips::typeNameRefusal(name, EditMode, TipsId);
}

int TfrmTipKez::write()
{
    // Sends TipsId, 0, the name, 1 or 0 for a required answer, and the answer-type letter. The
    // return value becomes ResultId in BitBtn1Click.
    return KiegTips::write(TipsId, 0, Edit1->text(), kell() ? 1 : 0, valaszTip());
}

void TfrmTipKez::showRow(const QVariantMap& row)
{
    TKiegNameDialog::showRow(row);
    // setKell resets the answer type to the first button, so setValaszTip must come after it.
    setKell(row.value(QStringLiteral("FIXVALASZ")).toInt() == 1);
    setValaszTip(row.value(QStringLiteral("VALASZTIP")).toString());
}
