#pragma once

#include <QPointer>
#include <QWidget>

class Dataset;
class QLabel;
class QScrollArea;
class QToolButton;

// The grid's picture viewer: shows, zooms, loads and clears the picture of the current
// record. Changes go to the dataset's row in memory.
class TfrmPicture : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPicture(QWidget* grid);

    void bind(Dataset* ds, const QString& field, bool readOnly);
    QString boundField() const { return m_field; }
    QSize pictureSize() const { return m_picture.size(); }

    // Where the image goes in a box: fitted (keeping its proportions, 4 pixels in from the
    // side it fills) or centred at its own size (4 from the edge when it is larger).
    static QRect fitRect(QSize box, QSize picture);
    static QRect centredRect(QSize box, QSize image);

    QToolButton* btnAdd;
    QToolButton* btnDelete;
    QToolButton* btnZoomIn;
    QToolButton* btnZoomOut;
    QToolButton* btnActual;
    QToolButton* btnFit;
    QScrollArea* SB2;
    QLabel* DBImage1;

public Q_SLOTS:
    void AddClick();
    void DeleteClick();
    void ZoomInClick();
    void ZoomOutClick();
    void ActualClick();
    void FitClick();
    void layoutImage();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load();

    QWidget* m_grid;
    QWidget* m_canvas;
    QPointer<Dataset> m_ds;
    QString m_field;
    QImage m_picture;
};
