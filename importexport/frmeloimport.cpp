/*
 * Builds the charge sheet. The first button of TfrmEloimport opens TfrmEloirval, where the user
 * picks a legal title, a unit character and a validity period. After OK with a title chosen,
 * ChargeSheet::open fills a Dataset with one row per unit that carries these values and a zero
 * amount, and ListExport writes the rows to a spreadsheet. The second button opens TfrmEloirfeld
 * in charge mode to read a filled sheet back. EloirId, EloirSzoveg and JellegId are set only by
 * combo activations, so they stay 0 and empty until the user picks.
 */
#include "importexport/frmeloimport.h"

#include "core/controls/dateedit.h"
#include "core/listexport.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "importexport/frmeloirfeld.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ChargeSheet
{

void open(Dataset& ds, int eloirId, const QString& eloirSzoveg, int jellegId, const QDate& tol,
          const QDate& ig)
{
    // This format gives 10 characters, which fits the varchar(10) casts of ervvtol and ervig.
    const QString fmt = QStringLiteral("yyyy.MM.dd");
    // The title, its text and the period are bound parameters selected as constant columns, so
    // every row carries the same values. The amount column osszeg is a constant 0 for the user to
    // overwrite.
    QString sql = QStringLiteral(
        "select albetetek.id, thaz_id, lako_id, albetetek.nev, "
        "thaz.irszam || ' ' || thaz.varos || ' ' || thaz.utca || ' ' || hsz || ' ' || "
        "lepcsohaz || '/' || em || '/' || ajto cim, "
        "cast(? as varchar(10)) as ervvtol, cast(? as varchar(10)) as ervig, "
        "cast(? as integer) as jogcimkod, cast(? as varchar(80)) as jogcim, "
        "cast(0 as integer) as osszeg "
        "from albetetek inner join thaz on thaz_id = thaz.id");
    // The bind order follows the placeholders: the two dates, the title id, its text, and then the
    // character id, which is added only together with the where clause.
    QVariantList binds{tol.toString(fmt), ig.toString(fmt), eloirId, eloirSzoveg};
    // A jellegId of 0 means no unit character was chosen, so no filter is added and every unit of
    // the join is listed.
    if (jellegId != 0) {
        sql += QStringLiteral(" where albetetek.jelleg_id = ?");
        binds << jellegId;
    }
    sql += QStringLiteral(" order by thaz.irszam, thaz.varos, thaz.utca, hsz, lepcsohaz, em, ajto, "
                          "albetetek.nev");
    ds.close();
    ds.setSql(sql, binds);
    ds.open();
}

} // namespace ChargeSheet

TfrmEloirval::TfrmEloirval(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Előírás választás"));
    ELOIR_ID = new QComboBox;
    AlbInfo_JELLEG_ID = new QComboBox;
    Datumtol = new DateEdit(WorkDate::today());
    Datumig = new DateEdit(WorkDate::today());
    OKbtn = new QPushButton(QStringLiteral("OK"));
    Cancelbtn = new QPushButton(QStringLiteral("Mégsem"));

    // The lists are read when the dialog is made; a choice stores its key.
    m_jogcim.setSql(QStringLiteral("Select ID, KOD || ' - ' || NEV AS KOD_NEV From Jogcim "
                                   "Where Tipus in (1,2,3)\nORDER By KOD"));
    m_jogcim.open();
    for (int r = 0; r < m_jogcim.rowCount(); ++r)
        ELOIR_ID->addItem(m_jogcim.value(r, QStringLiteral("KOD_NEV")).toString(),
                          m_jogcim.value(r, QStringLiteral("ID")));
    m_jelleg.setSql(QStringLiteral("select ID, NEV from ALB_JELLEG ORDER BY Nev"));
    m_jelleg.open();
    for (int r = 0; r < m_jelleg.rowCount(); ++r)
        AlbInfo_JELLEG_ID->addItem(m_jelleg.value(r, QStringLiteral("NEV")).toString(),
                                   m_jelleg.value(r, QStringLiteral("ID")));
    // With no starting selection no activation has happened, so EloirId stays 0 and BitBtn1Click
    // stops unless the user really picks a title.
    ELOIR_ID->setCurrentIndex(-1);
    AlbInfo_JELLEG_ID->setCurrentIndex(-1);

    auto* period = new QGroupBox(QStringLiteral("Érvényesség ideje:"));
    auto* dates = new QFormLayout(period);
    dates->addRow(QStringLiteral("Tól:"), Datumtol);
    dates->addRow(QStringLiteral("Ig:"), Datumig);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Kérem válasszon jogcímet")));
    lay->addWidget(ELOIR_ID);
    lay->addWidget(new QLabel(QStringLiteral("Albetét jellege:")));
    lay->addWidget(AlbInfo_JELLEG_ID);
    lay->addWidget(period);
    lay->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // activated is emitted only on a user choice and not when the index is set in code, so the ids
    // come only from picks.
    connect(ELOIR_ID, &QComboBox::activated, this, &TfrmEloirval::ELOIR_IDClick);
    connect(AlbInfo_JELLEG_ID, &QComboBox::activated, this, &TfrmEloirval::AlbInfo_JELLEG_IDClick);
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Stores the ID key and the shown "KOD - NEV" text, which becomes the jogcim column of every sheet
// row. An item with no valid key leaves the earlier choice in place.
void TfrmEloirval::ELOIR_IDClick(int index)
{
    const QVariant key = ELOIR_ID->itemData(index);
    if (!key.isValid() || key.isNull())
        return;
    EloirId = key.toInt();
    EloirSzoveg = ELOIR_ID->itemText(index);
}

// An invalid or null key keeps the previous JellegId.
void TfrmEloirval::AlbInfo_JELLEG_IDClick(int index)
{
    const QVariant key = AlbInfo_JELLEG_ID->itemData(index);
    if (!key.isValid() || key.isNull())
        return;
    JellegId = key.toInt();
}

TfrmEloimport::TfrmEloimport(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Előírás import EXCELből"));
    BitBtn1 = new QPushButton(QStringLiteral("EXCEL tábla előállítása"));
    BitBtn2 = new QPushButton(QStringLiteral("Előírás import"));
    BitBtn3 = new QPushButton(QStringLiteral("Vissza"));
    auto* lay = new QVBoxLayout(this);
    // Auto-default is off on all three buttons, so Enter does not trigger any of them.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
        b->setAutoDefault(false);
        lay->addWidget(b);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEloimport::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmEloimport::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// Nothing happens if the choice is cancelled or no title was picked. tryDb returns false when the
// query fails, and then no export is made.
void TfrmEloimport::BitBtn1Click()
{
    TfrmEloirval choice(this);
    if (choice.exec() != QDialog::Accepted || choice.EloirId == 0)
        return;
    Dataset ds;
    if (!tryDb(this, [&] {
            ChargeSheet::open(ds, choice.EloirId, choice.EloirSzoveg, choice.JellegId,
                              choice.Datumtol->date(), choice.Datumig->date());
        }))
        return;
    // Pending events, such as the repaint after the choice dialog closes, are handled before the
    // export starts.
    QCoreApplication::processEvents();
    ListExport::ListaExcelbe2(this, ds, QString::fromUtf8(ChargeSheet::kListName), false, {});
    ds.close();
}

void TfrmEloimport::BitBtn2Click()
{
    // Modal processing window in charge mode, which reads a filled sheet back.
    TfrmEloirfeld frm(this, TfrmEloirfeld::ChargeMode);
    frm.exec();
}
