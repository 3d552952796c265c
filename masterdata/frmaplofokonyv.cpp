/*
 * Edits journal-ledger rows (ROVAT): number, short and long name, manual ledger column, a
 * counter-row and a classification line. The manual ledger choice drives the rest. Its OSZLOP
 * decides whether a counter-row may be picked and which line list of BesorolasLists applies, and
 * its TK is saved with the row. The counter-row and the classification are kept in m_ellenrovat
 * and m_besorolas and set only through the "..." buttons. writeRow hands everything to
 * NfkRovat::save, and locateAfterWrite finds a row that was saved even when the write as a whole
 * failed.
 */
#include "masterdata/frmaplofokonyv.h"

#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "masterdata/besorolas.h"
#include "masterdata/frmnfkvalaszt.h"
#include "masterdata/nfkrovat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the query at once and shows only the visible columns. Hidden ones such as ID, OSZLOP and
// TK stay readable for the counter-row checks.
Dataset* ownList(QObject* parent, const QString& sql, const QStringList& visible,
                 const QString& key)
{
    auto* ds = new Dataset(parent);
    ds->setSql(sql);
    ds->setKeyField(key);
    ds->open();
    for (const QString& f : ds->fieldNames())
        ds->setVisible(f, visible.contains(f));
    return ds;
}

} // namespace

TFrmaplofokonyv::TFrmaplofokonyv(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Könyvelési Adatok/Naplófőkönyv Rovatok"));
    setRowKind(QStringLiteral("Naplófőkönyv Rovat"));

    Rovat = addTextField(QStringLiteral("Rovatszám*:"), 4);
    // Only 0 to 9999 can be typed. RovatCheck still refuses 0.
    Rovat->setValidator(new QIntValidator(0, 9999, Rovat));
    Rovidnev = addTextField(QStringLiteral("Rövid megnevezés*:"), 20);
    nev = addTextField(QStringLiteral("Rovat megnevezése*:"), 100);
    Nfk = new DbLookupCombo(GroupBox2);
    addField(QStringLiteral("Kézi napló- főkönyv rovata*:"), Nfk);
    fieldsLayout()->addRow(QStringLiteral("Ellenrovat:"),
                           namePickRow(GroupBox2, &ellenrovatNev, &ervbtn));
    fieldsLayout()->addRow(QStringLiteral("Besorolás:"),
                           namePickRow(GroupBox2, &besorolasNev, &besbtn));
    connect(ervbtn, &QPushButton::clicked, this, &TFrmaplofokonyv::ervbtnClick);
    connect(besbtn, &QPushButton::clicked, this, &TFrmaplofokonyv::besbtnClick);

    addFieldCheck(Rovat, [this] { return RovatCheck(); });
    addFieldCheck(Rovidnev, [this] { return RovidnevCheck(); });
    addFieldCheck(nev, [this] { return nevCheck(); });
    addFieldCheck(Nfk, [this] { return NfkCheck(); });

    // Nfk_view is opened only when it is closed, and FormClose closes it again.
    if (!dm->Nfk_view->isOpen())
        dm->Nfk_view->open();
    Nfk->setListSource(dm->Nfk_view, QStringLiteral("ID"), QStringLiteral("NFK"));
    // The counter-row candidates: every ROVAT joined to its NFK for the OSZLOP and TK that the
    // refusal check needs. Only "number - name" is shown.
    qryRovatok = ownList(this,
                         QStringLiteral("select r.ID, r.ROVAT || ' - ' || r.NEV as ROVATNEV, "
                                        "r.ELLENROVAT, n.OSZLOP, n.NEV as NFKNEV, n.TK "
                                        "from ROVAT r inner join NFK n on n.ID = r.NFK "
                                        "order by r.ROVAT"),
                         {QStringLiteral("ROVATNEV")}, QStringLiteral("ID"));
    qryRovatok->setDisplayLabel(QStringLiteral("ROVATNEV"), QStringLiteral("Ellenrovat"));
    m_lines = new BesorolasLists(this);

    setList(dm->Rovat, QStringLiteral("ID"));
    setProcedures(QStringLiteral("ROVAT_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("ROVAT_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("ROVAT"), QStringLiteral("Rovat")},
                {QStringLiteral("NEV"), QStringLiteral("Megnevezés")},
                {QStringLiteral("NFKNEV"), QStringLiteral("Kézi naplófökönyv rovat")}});
    FormCreate();
}

int TFrmaplofokonyv::chosenOszlop() const
{
    // When no ledger is chosen or its key is unknown, the result is 0, which besbtnClick takes as
    // no column.
    const int row = dm->Nfk_view->findRow(QStringLiteral("ID"), Nfk->keyValue());
    return row < 0 ? 0 : dm->Nfk_view->value(row, QStringLiteral("OSZLOP")).toInt();
}

QString TFrmaplofokonyv::chosenTk() const
{
    const int row = dm->Nfk_view->findRow(QStringLiteral("ID"), Nfk->keyValue());
    return row < 0 ? QString() : dm->Nfk_view->value(row, QStringLiteral("TK")).toString();
}

QString TFrmaplofokonyv::lineName(int oszlop, int recId) const
{
    // A column that is neither one-sided nor two-sided has no line. A two-sided column looks in
    // MERLEG and a one-sided one in EREDKIM.
    if (!NfkRovat::isOneSided(oszlop) && !NfkRovat::isTwoSided(oszlop))
        return {};
    return m_lines->name(NfkRovat::isTwoSided(oszlop), recId);
}

void TFrmaplofokonyv::setCounterRow(int id, const QString& name)
{
    m_ellenrovat = id;
    ellenrovatNev->setText(name);
}

void TFrmaplofokonyv::Fill(bool blank)
{
    Dataset* ds = list();
    if (blank) {
        // Only a New row is offered a number. Other blank fills leave the field empty.
        Rovat->setText(EditMode == New ? QString::number(NfkRovat::nextRowNumber()) : QString());
        Rovidnev->clear();
        nev->clear();
        Nfk->setKeyValue({});
        setCounterRow(0, {});
        m_besorolas = 0;
        besorolasNev->clear();
        return;
    }
    Rovat->setText(ds->value(QStringLiteral("ROVAT")).toString());
    Rovidnev->setText(ds->value(QStringLiteral("ROVIDNEV")).toString());
    nev->setText(ds->value(QStringLiteral("NEV")).toString());
    Nfk->setKeyValue(ds->value(QStringLiteral("NFK")));
    const int counter = ds->value(QStringLiteral("ELLENROVAT")).toInt();
    // The counter-row's name is looked up in this same list by ID. A key below 1, or one not
    // found, shows an empty name but the key is still kept.
    const int counterRow = counter < 1 ? -1 : ds->findRow(QStringLiteral("ID"), counter);
    setCounterRow(counter, counterRow < 0 ? QString()
                                          : ds->value(counterRow, QStringLiteral("ROVATNEV"))
                                                .toString());
    m_besorolas = ds->value(QStringLiteral("BESOROLAS")).toInt();
    // The line name follows the row's stored OSZLOP, not the ledger currently chosen in the combo.
    besorolasNev->setText(lineName(ds->value(QStringLiteral("OSZLOP")).toInt(), m_besorolas));
}

QString TFrmaplofokonyv::RovatCheck() const
{
    // Text that is not a number reads as 0 and is refused like an empty field.
    const int number = Rovat->text().trimmed().toInt();
    if (number == 0)
        return QStringLiteral("A rovatszám megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_ROVATROVAT_DUPLICATED"),
                            {{QStringLiteral("ROVAT"), number},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmaplofokonyv::RovidnevCheck() const
{
    if (Rovidnev->text().trimmed().isEmpty())
        return QStringLiteral("Rövid név megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_ROVATROVIDNEV_DUPLICATED"),
                            {{QStringLiteral("ROVIDNEV"), Rovidnev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmaplofokonyv::nevCheck() const
{
    if (nev->text().trimmed().isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_ROVATNEV_DUPLICATED"),
                            {{QStringLiteral("NEV"), nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmaplofokonyv::NfkCheck() const
{
    // A null key reads as 0, so an empty choice is refused.
    if (Nfk->keyValue().toInt() == 0)
        return QStringLiteral("Kézi naplófőkönyv rovat megadása kötelező");
    return {};
}

QString TFrmaplofokonyv::panelText() const
{
    return QStringLiteral("Rovat neve: ") + Rovat->text() + QStringLiteral(" - ") + nev->text();
}

void TFrmaplofokonyv::ervbtnClick()
{
    if (!flushExitCheck())
        return;
    // The row's own TK is taken from the ledger chosen in the combo before the dialog opens.
    const QString ownTk = chosenTk();
    // Only a two-sided column may have a counter-row. Otherwise a notice is shown and the current
    // counter-row is left unchanged.
    if (!NfkRovat::isTwoSided(chosenOszlop())) {
        Dialogs::info(this, QString::fromUtf8(NfkRovat::kOneSidedRow));
        return;
    }
    TfrmNfkValaszt f(this);
    f.setDataset(qryRovatok);
    f.Panel1->setText(panelText());
    f.exec();
    // Cancelling, or an empty candidate list, clears the counter-row instead of keeping the old
    // one.
    if (!f.Valasztott || qryRovatok->isEmpty()) {
        setCounterRow(0, {});
        return;
    }
    // A new row has no key yet, so 0 is passed as its own key.
    const int ownId = EditMode == Changing ? currentKey().toInt() : 0;
    const QString refusal = NfkRovat::counterRowRefusal(
        qryRovatok->value(QStringLiteral("OSZLOP")).toInt(),
        qryRovatok->value(QStringLiteral("TK")).toString(),
        qryRovatok->value(QStringLiteral("ID")).toInt(), ownId, ownTk);
    // A refusal is shown to the user and the counter-row is cleared.
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        setCounterRow(0, {});
        return;
    }
    setCounterRow(qryRovatok->value(QStringLiteral("ID")).toInt(),
                  qryRovatok->value(QStringLiteral("ROVATNEV")).toString());
}

void TFrmaplofokonyv::besbtnClick()
{
    if (!flushExitCheck())
        return;
    const int oszlop = chosenOszlop();
    // When no ledger column is chosen, nothing is offered.
    if (oszlop <= 0)
        return;
    QString name;
    // pick writes m_besorolas directly. The name field changes only when a selectable line is
    // accepted.
    if (m_lines->pick(this, NfkRovat::isTwoSided(oszlop), panelText(), &m_besorolas, &name))
        besorolasNev->setText(name);
}

QVariant TFrmaplofokonyv::writeRow(const QVariant& key)
{
    NfkRovat::Row r;
    r.id = key.toInt();
    r.rovat = Rovat->text().trimmed().toInt();
    r.rovidnev = Rovidnev->text();
    r.nev = nev->text();
    r.nfk = Nfk->keyValue().toInt();
    r.tk = chosenTk();
    r.ellenrovat = m_ellenrovat;
    r.besorolas = m_besorolas;
    // Reset before saving, so that locateAfterWrite can tell whether the save produced a key.
    m_savedKey = 0;
    return NfkRovat::save(r, &m_savedKey);
}

void TFrmaplofokonyv::locateAfterWrite(const QVariant& key, bool written)
{
    // The row itself is saved even when writing its counter-row failed.
    if (!written && m_savedKey > 0) {
        // The list is reopened and positioned on the saved key. A failed reopen is only logged,
        // and locate is still tried.
        try {
            list()->open();
        } catch (const DbError& e) {
            logDbError(e, this, "list reopened after a save");
        }
        list()->locate(QStringLiteral("ID"), m_savedKey);
        return;
    }
    // Otherwise the base form's positioning applies.
    TCodeTableForm::locateAfterWrite(key, written);
}

void TFrmaplofokonyv::FormClose()
{
    // After the base close, the shared Nfk_view and Rovat are closed. qryRovatok and the line
    // lists have this window as their parent.
    TCodeTableForm::FormClose();
    dm->Nfk_view->close();
    dm->Rovat->close();
}
