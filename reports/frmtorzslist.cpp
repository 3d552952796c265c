/*
 * Builds the parameter dialogs of the owners' master list, the attendance sheet, the notification
 * address list and the condominium list. OwnerSheetParams reuses PeriodDialog with only its
 * from-date shown, puts a title line above it and a page-break group among its extras.
 * ListChoiceDialog lays out a framed radio group, a column for further controls and the
 * OK/"Mégsem" row; its subclasses only pass their items and add check boxes. Callers read the
 * public controls once the dialog has closed.
 */
#include "reports/frmtorzslist.h"

#include "core/controls/radiogroup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OwnerSheetParams::OwnerSheetParams(QWidget* parent, const QString& title)
    : PeriodDialog(parent, QStringLiteral("Lista paraméterek megadása"), Check::None, true,
                   DateKeys::FromOnly),
      fejlec(new QLineEdit(title, this)),
      ujlap(new RadioGroup({QStringLiteral("nem kell lapot váltani"),
                            QStringLiteral("Lapváltás minden házszámnál"),
                            QStringLiteral("Lapváltás minden házszámnál és minden lépcsőháznál"),
                            QStringLiteral("Lapváltás minden házszámnál , minden lépcsőháznál "
                                           "és minden emeletnél")},
                           1, this))
{
    // CustomizeWindowHint with only WindowTitleHint leaves the title bar without its system
    // buttons, so there is no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // One date: the list's date, set by the launcher.
    Label1->setText(QStringLiteral("Készítés dátuma:"));
    // The to-date controls of PeriodDialog are still built but hidden, so Datefrom is the only
    // date the user sees.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Dateto)})
        w->hide();
    fejlec->setMaxLength(50);
    auto* text = new QFormLayout;
    text->addRow(QStringLiteral("Megjelenítendő szöveg:"), fejlec);
    // This relies on PeriodDialog's layout being a QVBoxLayout; index 0 puts the title row above
    // the date row.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, text);
    extras()->addWidget(ujlap->boxed(QStringLiteral(" Lapváltás beállítása")));
    // Starts on "nem kell lapot váltani"; pageBreak() hands back this index, so the item order
    // above is the 0..3 meaning.
    ujlap->setItemIndex(0);
    // Tab goes from the title to the date, then to the page-break group.
    setTabOrder(fejlec, Datefrom);
    setTabOrder(Datefrom, ujlap);
    fejlec->setFocus();
}

int OwnerSheetParams::pageBreak() const
{
    return ujlap->itemIndex();
}

TFrmTorzslist::TFrmTorzslist(QWidget* parent)
    : OwnerSheetParams(parent, QStringLiteral("Törzslista"))
{
}

TFrmJelpar::TFrmJelpar(QWidget* parent) : OwnerSheetParams(parent, QStringLiteral("Jelenléti ív"))
{
}

ListChoiceDialog::ListChoiceDialog(QWidget* parent, const QString& caption,
                                   const QString& groupTitle, const QStringList& items,
                                   int columns)
    : QDialog(parent), RadioGroup1(new RadioGroup(items, columns, this)),
      OKbtn(new QPushButton(QStringLiteral("OK"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Mégsem"), this)), m_extras(new QVBoxLayout)
{
    setWindowTitle(caption);
    // The first item is chosen up front, so OK always closes with a choice made.
    RadioGroup1->setItemIndex(0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RadioGroup1->boxed(groupTitle));
    // Subclasses add to m_extras after this constructor has run, and their controls land between
    // the group and the buttons.
    lay->addLayout(m_extras);
    lay->addLayout(buttons);
    // Enter accepts the dialog.
    OKbtn->setDefault(true);
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Five filters laid out in two columns; the "Csak aktívak" box starts ticked, so only active
// people are listed unless it is cleared.
TfrmErtcimlist::TfrmErtcimlist(QWidget* parent)
    : ListChoiceDialog(parent, QStringLiteral("Értesítési címlista"),
                       QStringLiteral(" Szűrési feltétel "),
                       {QStringLiteral("Csak tulajdonosok"), QStringLiteral("Csak díjfizetők"),
                        QStringLiteral("Tulajdonos vagy díjfizető"),
                        QStringLiteral("Megjelenítendő"), QStringLiteral("Mindenki")},
                       2),
      CheckBox1(new QCheckBox(QStringLiteral("Csak aktívak"), this)),
      CheckBox2(new QCheckBox(QStringLiteral("Eltérő cim-értesítési cím csak"), this))
{
    CheckBox1->setChecked(true);
    extras()->addWidget(CheckBox1);
    extras()->addWidget(CheckBox2);
}

// Three sort orders in one column, with no further controls.
TfrmTHList::TfrmTHList(QWidget* parent)
    : ListChoiceDialog(parent, QStringLiteral("Társasházak listája"),
                       QStringLiteral("Rendezettség"),
                       {QStringLiteral("Azonositó"), QStringLiteral("Megnevezés"),
                        QStringLiteral("Cím")},
                       1)
{
}
