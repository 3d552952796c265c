#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class Dataset;
class QLabel;
class QLineEdit;
class TMTDBGrid;

// The charges pop-up: the charge rules of the payer's unit valid on the document's day,
// shown without modality beside the bank or cash item dialog. One instance lives for the
// whole run (frmFelugro); closing it only hides it and tells its caller through closed().
class TfrmFelugro : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFelugro(QWidget* parent = nullptr);
    ~TfrmFelugro() override;

    // Who shows the pop-up: "Bnktet" (bank item) or "Pzttet" (cash voucher item), and the
    // dialog itself.
    QString CallerTag;
    QPointer<QWidget> BnktetCaller;
    QPointer<QWidget> PzttetCaller;

    QWidget* PanelEloirasok = nullptr;
    TMTDBGrid* DBGridEgyenleg = nullptr;
    QLabel* osszegLabel = nullptr;                 // "Előírások összege :"
    QLineEdit* DBEditEloirasOsszesen = nullptr;
    Dataset* qryEloir = nullptr;

    // (Re)fills the list, the caption and the sum for the unit and resident on the day.
    void ShowUnitCharges(int albId, int lakoId, const QDate& day);
    // Sets the caller fields and shows the pop-up beside the caller, which keeps the focus.
    // The pop-up then belongs to the caller's window, so that a modal caller does not block
    // its close button; it leaves it again when either is hidden.
    void showFor(const QString& tag, QWidget* caller);
    // The caller of the current tag (null for another tag).
    QWidget* caller() const;

Q_SIGNALS:
    // The pop-up was closed or hidden: the caller unticks its "Tulajdonos előírásai".
    void closed(const QString& callerTag, QWidget* caller);

public Q_SLOTS:
    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void detach();
    // Each column at least as wide as its title and its widest value.
    void fitColumns();
    // The width that shows every column whole.
    int neededWidth() const;
    QPointer<QWidget> m_owner; // the window the pop-up currently belongs to
};

// The one pop-up of the program, created right after the main window.
inline QPointer<TfrmFelugro> frmFelugro;
