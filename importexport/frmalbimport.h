#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Albetét Import": asks for the number of units of a new template, or opens the import of a
// filled one.
class TfrmAlbImport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAlbImport(QWidget* owner = nullptr);

    QLineEdit* MaskEditAlbszam;
    QPushButton* BitBtnExcelLetrehoz;
    QPushButton* BitBtnAlbimport;
    QPushButton* BitBtnVissza;
    QPushButton* BitBtnSugo;

    // Closed with the create button: the caller builds the template.
    bool CreateRequested = false;
    // The typed number of units; 0 when empty.
    int UnitCount() const;

public Q_SLOTS:
    void MaskEditAlbszamChange();
    void BitBtnExcelLetrehozClick();
    void BitBtnAlbimportClick();
    void BitBtnSugoClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// The menu command "Albetét import": the dialog, then the template for the typed number of
// units of the current condominium, saved where the user chooses and opened for filling in.
void AlbImportClick(QWidget* owner);
