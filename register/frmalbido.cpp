/*
 * Builds the period dialog of the owners' current account lists on top of PeriodDialog by adding a
 * two-button "Megjelenítés" group and the "Tételesen" box to its extra area. megjelenitesIndex
 * turns the radio pair into 0 or 1, and OKbtnClick sets ResultCode 1 before accepting.
 */
#include "register/frmalbido.h"

#include "register/frmidomgj.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmAlbIdo::TFrmAlbIdo(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::None, false),
      teteles(new QCheckBox(QStringLiteral("Tételesen"), this)),
      RGMegjelenites(new QGroupBox(QStringLiteral("Megjelenítés"), this)),
      m_byPerson(new QRadioButton(QStringLiteral("Lakó címe szerint"), RGMegjelenites)),
      m_byUnit(new QRadioButton(QStringLiteral("Albetétcím szerint"), RGMegjelenites))
{
    // The title bar shows no close button.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* two = new QHBoxLayout(RGMegjelenites);
    two->addWidget(m_byPerson);
    two->addWidget(m_byUnit);
    m_byPerson->setChecked(true);
    extras()->addWidget(RGMegjelenites);
    extras()->addWidget(teteles);
    setChargePeriodDefaults(*this);
}

int TFrmAlbIdo::megjelenitesIndex() const
{
    // Any state but the unit button checked reads as 0, the person's address.
    return m_byUnit->isChecked() ? 1 : 0;
}

void TFrmAlbIdo::setMegjelenitesIndex(int i)
{
    (i == 1 ? m_byUnit : m_byPerson)->setChecked(true);
}

void TFrmAlbIdo::OKbtnClick()
{
    ResultCode = 1;
    accept();
}
