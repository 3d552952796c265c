#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

// "Adat export": chosen tables into text files of a folder, one file per table.
class TfrmExport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExport(QWidget* parent = nullptr);

    QListWidget* innen = nullptr; // tables not chosen
    QListWidget* ide = nullptr;   // tables chosen, ticked when done
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QLineEdit* utvonal = nullptr;
    QToolButton* utvonalBrowse = nullptr;
    QProgressBar* pb = nullptr;
    QProgressBar* pb2 = nullptr;
    QPushButton* Button5 = nullptr; // Export
    QPushButton* Back = nullptr;

    // The tables whose export failed in the last run.
    const QStringList& failedTables() const { return m_failed; }

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void BackClick();
    void utvonalBrowseClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void moveOne(QListWidget* from, QListWidget* to);
    void moveAll(QListWidget* from, QListWidget* to);
    void setButtons(bool on);
    QStringList m_failed;
};
