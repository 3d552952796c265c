#pragma once

#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class RegisterEditor;
class TMTDBGrid;
class TNumEdit;

// "Előírások": the charge rules of one unit and one person, with an editor whose amount is
// typed or computed from a unit price and a quantity (the person's own, or the unit's value
// for a distribution base).
class TFrmAlbEloir : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAlbEloir(QWidget* parent = nullptr);
    ~TFrmAlbEloir() override;

    int AlbId = 0;
    int LakoId = 0;

    Dataset* list;
    TMTDBGrid* Grid;
    QToolButton* first;
    QToolButton* prior;
    QToolButton* next;
    QToolButton* last;
    QToolButton* newBtn;
    QToolButton* edit;
    QToolButton* del;
    QCheckBox* TargyeviMind;
    QToolButton* back;
    QGroupBox* GroupBox1; // "Előirás"
    DbLookupCombo* ELOIR_ID;
    QCheckBox* CheckBox2;
    TNumEdit* menny;
    DbLookupCombo* Egyseg;
    QToolButton* Spbtn0;
    DbLookupCombo* FELOSZTAS;
    TNumEdit* egysegar;
    QLabel* ArLabel; // "Ft/hó/..."
    TNumEdit* OSSZEG;
    DateEdit* Datumtol;
    DateEdit* Datumig;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

    int mode() const;
    // The field checks in the order of saving; the first refusal stops them (false).
    bool checkAll();

public Q_SLOTS:
    void FormActivate();
    void newClick();
    void editClick();
    void delClick();
    void OKbtnClick();
    void CancelbtnClick();
    void CheckBox2Click();
    void Spbtn0Click();
    void TargyeviMindClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openList(const QVariant& key = {});
    void fillEditor();
    bool checkField(QWidget* w);
    void egysegarExit();
    void datumtolExit();
    void refuse(QWidget* w, const QString& text);

    Dataset* m_titles;
    Dataset* m_bases;
    RegisterEditor* m_reg;
    bool m_valid = true;
    bool m_refocusing = false;
    bool m_activated = false;
};
