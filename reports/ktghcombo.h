#pragma once

#include <QComboBox>

// The cost centres of a condominium by name, for the lists that may be narrowed to one of
// them. No choice means every cost centre; Delete (or Backspace) clears the choice.
class KtghCombo : public QComboBox
{
    Q_OBJECT
public:
    KtghCombo(QWidget* parent, int thazId);

    // The chosen cost centre's id, 0 when none is chosen.
    int ktghId() const;
    // Its name as the combo shows it, empty when none is chosen.
    QString ktghName() const;
    // Chooses the cost centre of the id (0 or an unknown id clears the choice).
    void setKtghId(int id);

Q_SIGNALS:
    // The choice changed (picked, typed or cleared).
    void choiceChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
