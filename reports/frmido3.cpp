/*
 * Extends the same-year period dialog with an order choice and with hidden controls for zero items
 * and the own-account type; it passes false where TFrmIdo passes true. The combo is filled from
 * ADODSSajatBankok whenever that dataset emits afterOpen. OK stores the combo's text in SzTipText
 * before accepting.
 */
#include "reports/frmido3.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmIdo3::TfrmIdo3(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::SameYear, false),
      nt(new QCheckBox(QStringLiteral("A nullás tételeket ne jelenítse meg"), this)),
      ChBoxNullas(new QCheckBox(this)), LabelSzTip(new QLabel(this)),
      DBLCBSztip(new QComboBox(this)), rg(new QGroupBox(QStringLiteral(" Rendezettség "), this)),
      rgNevsor(new QRadioButton(QStringLiteral("Névsor"), rg)),
      rgAlbetetszam(new QRadioButton(QStringLiteral("Albetétszám"), rg)),
      ADODSSajatBankok(new Dataset(this))
{
    ChBoxNullas->setChecked(true);
    auto* rl = new QHBoxLayout(rg);
    rl->addWidget(rgNevsor);
    rl->addWidget(rgAlbetetszam);
    rgNevsor->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{nt, ChBoxNullas, LabelSzTip, DBLCBSztip, rg})
        extras()->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{nt, ChBoxNullas, LabelSzTip, DBLCBSztip})
        w->hide();
    connect(nt, &QCheckBox::toggled, this, &TfrmIdo3::ntClick);
    connect(ADODSSajatBankok, &Dataset::afterOpen, this, &TfrmIdo3::fillSztip);
}

int TfrmIdo3::rgItemIndex() const
{
    // Works like a RadioGroup itemIndex: unit number gives 1, anything else gives 0.
    return rgAlbetetszam->isChecked() ? 1 : 0;
}

void TfrmIdo3::fillSztip()
{
    ReportFrame::fillOwnAccounts(DBLCBSztip, *ADODSSajatBankok);
    // Nothing is preselected after a refill, so SzTipText stays empty unless a type is picked.
    DBLCBSztip->setCurrentIndex(-1);
}

void TfrmIdo3::ntClick()
{
    // The account type can be chosen only while the zero-items box is ticked.
    LabelSzTip->setEnabled(nt->isChecked());
    DBLCBSztip->setEnabled(nt->isChecked());
}

void TfrmIdo3::OKbtnClick()
{
    // A failed CheckPeriod keeps the dialog open and leaves SzTipText as it was.
    if (!CheckPeriod())
        return;
    SzTipText = DBLCBSztip->currentText();
    accept();
}
