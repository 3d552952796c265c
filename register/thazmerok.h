#pragma once

#include <QWidget>

class Dataset;
class QToolButton;
class TMTDBGrid;

// The meters page of the condominium window: the condominium's own meters and the priced
// readings of the current one, the newest first. Only the newest reading changes or goes;
// nothing changes once the management has ended.
class THazMerokPage : public QWidget
{
    Q_OBJECT
public:
    explicit THazMerokPage(QWidget* parent = nullptr);

    Dataset* TblMOraList = nullptr;
    Dataset* TblMOraAllas = nullptr;
    TMTDBGrid* GridMOraList = nullptr;
    TMTDBGrid* GridMOraAllas = nullptr;
    QToolButton *sb_MOraList_first = nullptr, *sb_MOraList_prior = nullptr,
                *sb_MOraList_next = nullptr, *sb_MOraList_last = nullptr,
                *sb_MOraList_new = nullptr, *sb_MOraList_edit = nullptr, *sb_MOraList_del = nullptr;
    QToolButton *sb_MOraAllas_first = nullptr, *sb_MOraAllas_prior = nullptr,
                *sb_MOraAllas_next = nullptr, *sb_MOraAllas_last = nullptr,
                *sb_MOraAllas_new = nullptr, *sb_MOraAllas_edit = nullptr,
                *sb_MOraAllas_del = nullptr, *sb_MOraAllas_back = nullptr;

    // The meters of the current condominium, read again.
    void refill();

public Q_SLOTS:
    void sb_MOraList_newClick();
    void sb_MOraList_editClick();
    void sb_MOraList_delClick();
    void sb_MOraAllas_newClick();
    void sb_MOraAllas_editClick();
    void sb_MOraAllas_delClick();
    void updateButtons();

Q_SIGNALS:
    void backRequested();

private:
    void loadReadings();
    void meterDialog(bool isNew);
    void readingDialog(bool isNew);
};
