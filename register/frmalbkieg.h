#pragma once

#include "register/frmthazkieg.h"

class QComboBox;
class QLineEdit;

// "Albetét kiegészítő adatok": the units of the current condominium above the answers of
// the chosen unit. Callers may set AlbId after creating it to start on that unit.
class TfrmAlbKieg : public KiegAnswersWindow
{
    Q_OBJECT
public:
    explicit TfrmAlbKieg(QWidget* parent = nullptr);
    ~TfrmAlbKieg() override;

    int AlbId = 0;

    TMTDBGrid* SMDBGrid2 = nullptr;      // the units
    QToolButton* SpeedButton5 = nullptr; // first unit
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr; // last unit
    QComboBox* ComboBox1 = nullptr;      // "Rendezettség"
    QLineEdit* Edit1 = nullptr;          // "Keresés"
    Dataset* qAlb = nullptr;             // the units

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void ComboBox1Click();
    void Edit1Change();
    void qAlbAfterScroll();

protected:
    int answersAlbId() const override;
    bool mayAdd() const override;
    void prepareList(TfrmTHKiegprm& d) const override;
    void updateButtons() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void setUnitColumns();
    void updateUnitButtons();

    bool m_activated = false;
};
