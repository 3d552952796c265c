#pragma once

#include "core/rowstamp.h"
#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

// "Társasházi kiegészítő adatok": enters or changes one supplementary answer. The chosen
// question enables exactly one answer control: the fixed list, the text, the number or the
// date.
// Callers: create; set Mode (1 new, 2 change), AlbId for a unit's answer, RecId and the
// controls for a change; exec(); read RecId.
class TfrmThazkiegkez : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmThazkiegkez(QWidget* parent = nullptr);
    ~TfrmThazkiegkez() override;

    int Mode = 0;
    int RecId = 0;
    // A changed answer: its version as read, and the list it was read from.
    RowStamp Stamp;
    Dataset* Answers = nullptr;
    int AlbId = 0;

    DbLookupCombo* tips = nullptr;     // "Adat típusa"
    QToolButton* SpeedButton1 = nullptr; // "..."
    DbLookupCombo* vlsz = nullptr;     // "Lista"
    QLineEdit* valaszc = nullptr;      // "Szöveg"
    TNumEdit* valaszi = nullptr;       // "Szám"
    DateEdit* valaszd = nullptr;       // "Dátum"
    QPushButton* BitBtn1 = nullptr;    // "OK"
    QPushButton* BitBtn2 = nullptr;    // "Mégsem"

    Dataset* qTips = nullptr;
    Dataset* qValasz = nullptr;

    // Pre-fills the controls from an answer row (THAZ_KIEG columns), as a change begins.
    void fillFrom(const Dataset& answer);

public Q_SLOTS:
    void FormShow();
    void tipsExit();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void focusMoved(QWidget* from, QWidget* to);

    bool m_shown = false;
    bool m_checking = false;
};
