#pragma once

#include "core/rowstamp.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The common part of the dialogs that add or change a supplementary data type or one of its
// choices: the name with its check when it is left, "Rendben" (default) and "Mégsem"
// (Esc), Down and Up moving between the controls. The caller sets the public values,
// shows the dialog once and reads ResultId.
class TKiegNameDialog : public QDialog
{
    Q_OBJECT
public:
    int EditMode = 0; // 1 add, 2 change
    int TipsId = 0;
    int ResultId = 0;
    // The row being changed as read when the dialog was filled (empty when adding); its
    // save is refused when another desk changed the row since.
    RowStamp Stamp;

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Rendben"
    QPushButton* BitBtn2 = nullptr; // "Mégsem"

    // The name check: empty when it passes, else the message.
    QString nameCheck() const;
    // The check as leaving the name runs it; false when refused (shown, focus back).
    bool Edit1Exit();

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    explicit TKiegNameDialog(QWidget* parent = nullptr);
    // Place for the member's own controls, between the name and the buttons.
    QVBoxLayout* body() const { return m_body; }
    // The member's duplicate test of the name: empty when it passes, else the refusal.
    virtual QString duplicateRefusal(const QString& name) const = 0;
    // Writes the row; returns the number written. Throws DbError.
    virtual int write() = 0;
    // The value ResultId takes when the dialog is cancelled.
    virtual int cancelResult() const = 0;
    // Shows the row as it is now (after another desk changed it): the name by default.
    virtual void showRow(const QVariantMap& row);
    virtual void FormActivate();

    void showEvent(QShowEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QVBoxLayout* m_body = nullptr;
    int m_checkGeneration = 0;
    bool m_activated = false;
};
