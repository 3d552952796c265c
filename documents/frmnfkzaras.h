#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

// What the year-end closing windows share: the year field with the proposed year, the
// "Zárás" / "Nyitás" button, the reopening of a closed year, the progress bar and "Vissza".
// A closing window adds the closing itself.
class ZarasWindow : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* ev = nullptr;
    QProgressBar* pb = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public Q_SLOTS:
    void evChange();
    void BitBtn1Click();

protected:
    ZarasWindow(QWidget* parent, const QString& caption);
    // Closes year y (begun, not closed): checks, writes and reports. "Vissza" is enabled
    // afterwards by the caller.
    virtual void closeYear(int y) = 0;
    // The progress of a run.
    void progress(int done, int total);

private:
    void reopenYear(int y);
};

// "Éves zárás (Egyszeres)": closes a year of single-entry books into the opening voucher of
// the next year, or reopens a closed year.
class TfrmNFKZaras : public ZarasWindow
{
    Q_OBJECT
public:
    explicit TfrmNFKZaras(QWidget* parent = nullptr);

protected:
    void closeYear(int y) override;
};

// "Éves zárás (Kettős)": closes a year of double-entry books into a closing voucher of the
// year and an opening voucher of the next year, or reopens a closed year.
class TfrmFKVZaras : public ZarasWindow
{
    Q_OBJECT
public:
    explicit TfrmFKVZaras(QWidget* parent = nullptr);

protected:
    void closeYear(int y) override;
};
