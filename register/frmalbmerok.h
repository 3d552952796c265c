#pragma once

#include <QDate>
#include <QDialog>

class Dataset;
class QLineEdit;
class QToolButton;
class RadioGroup;
class TMTDBGrid;

// "Albetét mérőórák": the unit meters of the current condominium with the readings of the
// current meter; meters and readings are added, changed, viewed and deleted through their
// dialogs, meters closed and reopened, months posted, consumption statements printed.
class TFrmAlbmerok : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAlbmerok(QWidget* parent = nullptr); // FormCreate

    RadioGroup* RadioGroupFilter = nullptr;
    Dataset* TblMOraList = nullptr;
    Dataset* TblMOraAllas = nullptr;
    TMTDBGrid* GridMOraList = nullptr;
    TMTDBGrid* GridMOraAllas = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr,
                *Mnew = nullptr, *Medit = nullptr, *Mview = nullptr, *Mdel = nullptr,
                *knyv = nullptr, *Mprint = nullptr, *bbtnLezar = nullptr, *Mback = nullptr;
    QToolButton *Dnew = nullptr, *Dedit = nullptr, *Dview = nullptr, *Ddel = nullptr,
                *Dprint = nullptr;
    QLineEdit* kereses = nullptr;

    bool meterOpen() const { return m_meterOpen; }

public Q_SLOTS:
    void FormActivate();
    void TblMOraListAfterScroll();
    void RadioGroupFilterClick();
    void MnewClick();
    void MeditClick();
    void MviewClick();
    void MdelClick();
    void bbtnLezarClick();
    void knyvClick();
    void MprintClick();
    void DprintClick();
    void DnewClick();
    void DeditClick();
    void DviewClick();
    void DdelClick();
    // The enable rules of both tool bars.
    void updateButtons();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openList();
    void positionOnId(int id);
    void loadReadings();
    void meterDialog(int mode); // 1 new, 2 change, 3 view
    void readingDialog(int mode);

    QDate m_rememberedDate;
    int m_rememberedMeter = 0;
    bool m_meterOpen = false;
};
