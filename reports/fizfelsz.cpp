/*
 * Writes payment reminders to debtors of the current condominium. A dialog lists the unit and
 * resident pairs with a positive balance up to a date, and either prints one letter for the
 * current row or passes one or all debtors to a Word merge. Trepfizetesifelsz reads the heading
 * and the debtor's balance in its before-print hook, so AlbId, LakoId, Datum and DatumText must be
 * set before printing. FizFelszMerge keeps replaceable hooks for the merge and the template
 * folder. The dialog reruns the debtor query on each date change and once the Word button has gone
 * past the last row.
 */
#include "reports/fizfelsz.h"

#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/doc/worddocument.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// --- the printed letter ---

Trepfizetesifelsz::Trepfizetesifelsz()
    : qryEgyenleg(std::make_unique<Dataset>()), m_source(qryEgyenleg.get())
{
    setTitle(QStringLiteral("Fizetési felszólítás"));
    page().setA4(false);
    setDataSource(&m_source);
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);
    // This runs at each print and reads AktThazId as it is then. The balance sums tft-kft from KRT
    // up to Datum for the one unit and resident.
    onBeforePrint([this](Report&) {
        // The condominium of the heading, as plain texts.
        const RowSet t = Session::conn().select(
            QStringLiteral("select NEV, IRSZAM, VAROS, UTCA, HAZ from THAZ where ID = ?"),
            {AktThazId});
        const auto v = [&t](const char* f) {
            return t.value(0, QString::fromLatin1(f)).toString().trimmed();
        };
        haznev->setText(v("NEV"));
        hazvaros->setText(v("IRSZAM") + QLatin1Char(' ') + v("VAROS"));
        hazutca->setText(v("UTCA") + QLatin1Char(' ') + v("HAZ"));
        // Kept for the footer hook below, which puts the town before the printed date.
        m_varos = v("VAROS");
        qryEgyenleg->close();
        qryEgyenleg->setSql(QStringLiteral("select lako,cim,sum(tft-kft) as tartozas,albszam "
                                           "from KRT where ALBID = ? and lakoid = ? "
                                           "and bizdatum <= ? group by lako,cim,albszam"),
                            {AlbId, LakoId, Datum});
        qryEgyenleg->open();
    });

    ReportBand& t = titleBand(66);
    haznev = &t.label(2, 2, 120, 5, QString());
    haznev->setBold().setUnderline();
    hazvaros = &t.label(2, 7, 120, 5, QString());
    hazutca = &t.label(2, 12, 120, 5, QString());
    t.label(0, 27.5, 190, 8, QStringLiteral("FIZETÉSI FELSZÓLÍTÁS"))
        .setFont(PageFont::of(16, true, true))
        .alignCenter();
    t.label(2, 47.5, 20, 5, QStringLiteral("Tisztelt:")).setBold();
    // With no row, c.row is negative and the name and address print empty.
    t.computed(13, 53.5, 170, 5, [](const ReportContext& c) {
         return c.row >= 0 ? QVariant(c.text(QStringLiteral("LAKO"))) : QVariant();
     }).setBold();
    t.label(2, 59, 11, 5, QStringLiteral("Cím:"));
    t.computed(13, 59, 170, 5, [](const ReportContext& c) {
        return c.row >= 0 ? QVariant(c.text(QStringLiteral("CIM"))) : QVariant();
    });

    ReportBand& d = detail(72);
    // DatumText is whatever the caller set, in the dialog "yyyy.MM.dd".
    d.computed(0, 2.5, 190, 5, [this](const ReportContext&) {
         return QVariant(QStringLiteral("Társaságunk nyilvántartása alapján ") + DatumText
                         + QStringLiteral("-ig Önnek"));
     }).setBold();
    d.field(55.5, 16, 40, 5, QStringLiteral("TARTOZAS"), QStringLiteral(",0 Ft"))
        .alignRight()
        .setBold()
        .setUnderline();
    d.label(0, 24.5, 100, 5, QStringLiteral("tartozása áll fent.")).setBold();
    d.label(0, 31.5, 190, 8,
            QStringLiteral("Kérem, hogy a közölt hátralék átutalásáról nyolc napon belül "
                           "gondoskodni szíveskedjen."))
        .setBold()
        .setWordWrap();
    // Joined with newlines, so the empty entries give blank lines between the paragraphs.
    d.label(0, 40, 190, 30, legalNotice().join(QLatin1Char('\n')))
        .setFont(PageFont::of(7))
        .setItalic()
        .setWordWrap();

    ReportBand& pf = pageFooter(28);
    datum = &pf.system(0.5, 5, 120, 5, SysData::Date);
    onBeforePrint([this](Report&) { datum->setPrefix(m_varos + QStringLiteral(", ")); });
    pf.line(90, 20, 143, 20).setPen(0.2, Qt::DotLine);
    pf.label(90, 22, 53, 5, QStringLiteral("Közös képviselő")).alignCenter();
}

Trepfizetesifelsz::~Trepfizetesifelsz() = default;

QStringList Trepfizetesifelsz::legalNotice()
{
    return {QStringLiteral(
                "Felhívjuk szíves figyelmét arra, hogy a Társasházi törvény (CXXXIII./2003.) "
                "alapján a nem fizető tulajdonos a Ptk. 301. §-ának értelmében késedelmi kamat "
                "megfizetésével köteles rendezni befizetési kötelezettségét.  Amennyiben  a  "
                "fizetési határidőt nem tartja be, úgy késedelmi kamatot is kénytelenek leszünk "
                "Ön felé érvényesíteni."),
            QString(),
            QStringLiteral(
                "2003. évi CXXXIII. törvény 30. § (1) A közgyűlés a határozatával a legalább "
                "három hónapnak megfelelő közös költség összegének befizetésével  hátralékba  "
                "került  tulajdonostárs külön tulajdonának és a hozzá tartozó közös tulajdoni "
                "hányadának jelzálogjoggal való megterhelését rendelheti el a hátralék "
                "megfizetésének biztosítékául."),
            QString(),
            QStringLiteral(
                "A  fentiekben  közölteket  Ön  és  tulajdonostársai  érdekében  csak  a  végső  "
                "esetben kívánjuk alkalmazni. Nem fizetés esetén a társasház nevében fizetési "
                "meghagyást leszünk kénytelenek kibocsátani Ön ellen.")};
}

// --- the Word letters ---

namespace FizFelszMerge {

namespace {
// One process-wide pair, held in a function-local static and set through setMaker and
// setTemplateFolder.
struct Hooks {
    MakeFn maker;
    std::function<QString()> folder;
};
Hooks& hooks()
{
    static Hooks h;
    return h;
}
} // namespace

void setMaker(MakeFn fn)
{
    hooks().maker = std::move(fn);
}

void setTemplateFolder(std::function<QString()> fn)
{
    hooks().folder = std::move(fn);
}

// With no folder hook set, the "sablonok" folder under AppDirs is used.
QString templateFolder()
{
    return hooks().folder ? hooks().folder() : AppDirs::filePath(QStringLiteral("sablonok"));
}

// error is written when no maker is set, so it must not be null. Otherwise every argument goes to
// the maker unchanged.
bool make(const QString& templatePath, int thazId, const QVector<Debtor>& debtors,
          const QDate& datum, const QString& outPath, QString* error,
          const std::function<void()>& step)
{
    if (!hooks().maker) {
        *error = QStringLiteral("A Word levelek nem készíthetők.");
        return false;
    }
    return hooks().maker(templatePath, thazId, debtors, datum, outPath, error, step);
}

} // namespace FizFelszMerge

// --- the dialog ---

TfrmFizFelsz::TfrmFizFelsz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fizetési felszólítás"));
    setModal(true);
    qryAdosok = new Dataset(this);
    Label1 = new QLabel(QStringLiteral("Albetétek"), this);
    MTDBGrid1 = new TMTDBGrid(this);
    MTDBGrid1->setMTOptions(mtSort | mtFind | mtFilter);
    MTDBGrid1->setReadOnly(true);
    MTDBGrid1->setRowSelect(true);
    dt = new DateEdit(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Minden lakóra (WORD dokumentum)"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Word"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Nyomtat"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    pb = new QProgressBar(this);
    pb->hide();

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Dátum"), this));
    date->addWidget(dt);
    date->addWidget(CheckBox1);
    date->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pb, 1);
    buttons->addStretch(0);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(MTDBGrid1, 1);
    lay->addLayout(date);
    lay->addLayout(buttons);
    resize(640, 460);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFizFelsz::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmFizFelsz::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmFizFelsz::BitBtn3Click);
    // FormCreate runs before dateChanged is connected, so setting today's date does not query a
    // second time.
    FormCreate();
    // Any change of the date, typed or picked, lists the debts up to it.
    connect(dt, &QDateEdit::dateChanged, this, &TfrmFizFelsz::dtCloseUp);
}

TfrmFizFelsz::~TfrmFizFelsz() = default;

QString TfrmFizFelsz::debtorsSql()
{
    // The balances are summed first and named after: the unit's number, the owner's name and
    // address are read once an owner. Only the condominium's lines are read (its index by
    // date): "+ 0" keeps the owner conditions off the owner index, which would walk the whole
    // office's lines.
    return QStringLiteral(
        "select k.thazid, k.albid, k.lakoid, (Select nev from ALB_LAKO_KAPCS alb where "
        "alb.Alb_id = k.albid and alb.Lako_id = k.lakoid) Lako, (Select irsz||' '||Varos||' '||"
        "cim from ALB_LAKO_KAPCS alb where alb.Alb_id = k.albid and alb.Lako_id = k.lakoid) cim, "
        "k.tartozas, albetetek.albszam from (select thazid, albid, lakoid, sum(tft-kft) as "
        "tartozas from KARTON where bizdatum <= ? and thazid = ? and albid + 0 > 0 and "
        "lakoid + 0 > 0 group by thazid, albid, lakoid having Sum(tft-kft) > 0) k left join "
        "albetetek on k.albid = albetetek.id order by 4");
}

// The order follows the placeholders: the date for bizdatum, then the condominium.
QVariantList TfrmFizFelsz::debtorsParams(int thazId, const QDate& date)
{
    return {date, thazId};
}

void TfrmFizFelsz::FormCreate()
{
    dt->setDate(WorkDate::today());
    requery();
}

// If the query fails, tryDb returns false and the grid keeps what it had. Otherwise every field is
// hidden, and only the four listed fields are shown, labelled and ordered.
void TfrmFizFelsz::requery()
{
    if (!tryDb(this, [&] {
            qryAdosok->close();
            qryAdosok->setSql(debtorsSql(), debtorsParams(AktThazId, dt->date()));
            qryAdosok->open();
        }))
        return;
    qryAdosok->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("TARTOZAS")).toDouble() > 0;
    });
    for (const QString& f : qryAdosok->fieldNames())
        qryAdosok->setVisible(f, false);
    for (auto [field, label] : {std::pair{"LAKO", "Lakó"}, std::pair{"CIM", "Cím"},
                                std::pair{"ALBSZAM", "ASZ"}, std::pair{"TARTOZAS", "Tartozás"}}) {
        qryAdosok->setVisible(QString::fromLatin1(field), true);
        qryAdosok->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(label));
    }
    qryAdosok->setColumnOrder({QStringLiteral("LAKO"), QStringLiteral("CIM"),
                               QStringLiteral("ALBSZAM"), QStringLiteral("TARTOZAS")});
    qryAdosok->setDisplayFormat(QStringLiteral("TARTOZAS"),
                                NumberFormat::mask(NumberFormat::Kind::Amount));
    // The cursor starts on the first debtor, the one that printing and the single Word letter use.
    qryAdosok->first();
    MTDBGrid1->setDataset(qryAdosok);
}

void TfrmFizFelsz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    MTDBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfrmFizFelsz::dtCloseUp()
{
    requery();
}

// The letter is for the current row. With nothing listed the ids are 0. printSequence runs inside
// tryDb, so database errors from the before-print hook are also caught there.
void TfrmFizFelsz::BitBtn1Click()
{
    const bool any = qryAdosok->isOpen() && !qryAdosok->isEmpty();
    Trepfizetesifelsz rep;
    rep.AlbId = any ? qryAdosok->value(QStringLiteral("ALBID")).toInt() : 0;
    rep.LakoId = any ? qryAdosok->value(QStringLiteral("LAKOID")).toInt() : 0;
    rep.Datum = dt->date();
    rep.DatumText = dt->date().toString(QStringLiteral("yyyy.MM.dd"));
    tryDb(this, [&] { ReportFrame::printSequence(rep, this); });
}

// With the box checked, every row from the first to the end is collected and the bar counts them.
// Otherwise only the current row is taken and the cursor moves on, so each click writes the next
// debtor's letter.
void TfrmFizFelsz::BitBtn3Click()
{
    const QString tpl = Dialogs::getOpenFileName(this, QStringLiteral("Word sablon"),
                                                 FizFelszMerge::templateFolder(),
                                                 QStringLiteral("Word sablon (*.dotx *.docx)"));
    if (!tpl.isEmpty() && qryAdosok->isOpen() && !qryAdosok->isEmpty()) {
        const auto debtor = [this] {
            FizFelszMerge::Debtor d;
            d.albId = qryAdosok->value(QStringLiteral("ALBID")).toInt();
            d.lakoId = qryAdosok->value(QStringLiteral("LAKOID")).toInt();
            d.lako = qryAdosok->value(QStringLiteral("LAKO")).toString();
            d.tartozas = qryAdosok->value(QStringLiteral("TARTOZAS")).toDouble();
            return d;
        };
        QVector<FizFelszMerge::Debtor> debtors;
        if (CheckBox1->isChecked()) {
            qryAdosok->first();
            while (!qryAdosok->eof()) {
                debtors << debtor();
                qryAdosok->next();
            }
            pb->setRange(0, debtors.size());
            pb->setValue(0);
            pb->show();
        } else {
            pb->hide();
            debtors << debtor();
            qryAdosok->next();
        }
        QString error;
        const QString out =
            AppDirs::newDocument(QStringLiteral("Fizetesi_felszolitas-") +
                                     WorkDate::now().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                                 QStringLiteral(".docx"), &error);
        bool ok = !out.isEmpty();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // The && skips the merge when no output file was named, and error then holds
            // newDocument's message. A failed merge deletes the output file.
            ok = ok && FizFelszMerge::make(tpl, AktThazId, debtors, dt->date(), out, &error,
                                           [this] { pb->setValue(pb->value() + 1); });
        } catch (const DbError& e) {
            logDbError(e, nullptr, "TfrmFizFelsz::BitBtn3Click");
            ok = false;
            error = e.userText();
        }
        QGuiApplication::restoreOverrideCursor();
        pb->hide();
        if (ok) {
            doc::openForUser(out);
        } else {
            if (!out.isEmpty())
                QFile::remove(out);
            Dialogs::error(this, error);
        }
    }
    // At the end of the list it starts again from the first debtor.
    if (qryAdosok->isOpen() && qryAdosok->eof())
        requery();
}

void TfrmFizFelsz::BitBtn2Click()
{
    reject();
}

// Every way of closing the dialog passes through here, so the dataset is always closed.
void TfrmFizFelsz::done(int r)
{
    qryAdosok->close();
    QDialog::done(r);
}

void registerFizFelszCommand()
{
    CommandTable::registerWindow<TfrmFizFelsz>(QStringLiteral("Fizetsifelszlts1"));
}
