#pragma once

#include <QDialog>
#include <functional>

class Dataset;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TMTDBGrid;
class TfrmThazkiegkez;
class TfrmTHKiegprm;

// What the two supplementary data windows share: the answers of one unit (or of the
// condominium itself) with their navigation, "Új adat", "Javítás", "Törlés", "Vissza" and
// "Lista".
class KiegAnswersWindow : public QDialog
{
    Q_OBJECT
public:
    explicit KiegAnswersWindow(QWidget* parent = nullptr);
    ~KiegAnswersWindow() override;

    QToolButton* SpeedButton1 = nullptr; // first answer
    QToolButton* SpeedButton2 = nullptr; // prior
    QToolButton* SpeedButton3 = nullptr; // next
    QToolButton* SpeedButton4 = nullptr; // last
    QPushButton* BitBtn1 = nullptr;      // "Új adat"
    QPushButton* BitBtn2 = nullptr;      // "Javítás"
    QPushButton* BitBtn3 = nullptr;      // "Törlés"
    QPushButton* BitBtn4 = nullptr;      // "Vissza"
    QPushButton* BitBtn5 = nullptr;      // "Lista"
    TMTDBGrid* SMDBGrid1 = nullptr;      // the answers
    Dataset* Tbl = nullptr;              // the answers (THAZ_KIEG)

    // Hooks of the tests: what is done with the answer dialog and the list dialog before
    // they are shown (nothing: they are shown as they are).
    static void setAnswerDialogHook(std::function<void(TfrmThazkiegkez&)> hook);
    static void setListDialogHook(std::function<void(TfrmTHKiegprm&)> hook);

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

protected:
    // The unit whose answers are shown; 0 for the condominium's own.
    virtual int answersAlbId() const = 0;
    // Whether a new answer may be added.
    virtual bool mayAdd() const { return true; }
    // The unit's lines of the list dialog (empty for the condominium).
    virtual void prepareList(TfrmTHKiegprm& d) const;
    // Re-reads the answers, goes to the answer recId when it is there, applies the rules.
    void reopenAnswers(int recId = 0);
    virtual void updateButtons();

    QVBoxLayout* m_answersLayout = nullptr; // the answers' part of the window

private:
    void runAnswerDialog(int mode);
};

// "Társasházi kiegészítő adatok": the current condominium's own answers.
class TfrmThazkieg : public KiegAnswersWindow
{
    Q_OBJECT
public:
    explicit TfrmThazkieg(QWidget* parent = nullptr);
    ~TfrmThazkieg() override;

public Q_SLOTS:
    void FormCreate();

protected:
    int answersAlbId() const override { return 0; }
    void done(int r) override;
};
