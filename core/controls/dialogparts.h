#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class Dataset;
class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TNumEdit;

// Pieces the list windows and their edit dialogs share: the button row of a dialog, its
// number fields, a dialog opened for viewing, and re-reading a list while keeping the
// user's place.
namespace DialogParts
{

// The one accept / cancel row, added at the bottom of a dialog.
void okCancelRow(QDialog* dlg, QVBoxLayout* top, QPushButton*& ok, QPushButton*& cancel);
// A number field holding 0: whole with no decimals; a read-only one takes no focus.
TNumEdit* numEdit(QWidget* parent, int decimals, bool readOnly = false);
// A dialog opened for viewing: its fields disabled, no "Elfogad", "Mégsem" reads "Vissza".
void viewOnly(QWidget* fields, QPushButton* ok, QPushButton* cancel);
// Re-reads a list and stands on the row whose field holds the value (errors shown).
void reRead(QWidget* owner, Dataset* ds, const QString& field, const QVariant& value);
// Stands on the first row whose field is not less than the value.
void standOnFirstFrom(Dataset* ds, const QString& field, int value);
// The OK of a closing dialog: closes or reopens the list's current head with run, told
// whether the list shows it closed (a refusal shown; retried when another desk holds the
// head), then re-reads the list and stands on the head again.
void closeOrReopen(QWidget* owner, Dataset* heads,
                   const std::function<void(int id, bool shownClosed)>& run);

} // namespace DialogParts
