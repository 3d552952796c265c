#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The accept / cancel pair under an edit panel, on the right: "Elfogad" and "Mégsem". Neither
// is pressed by Enter on its own account (no auto-default): Enter presses the one with the
// focus (ButtonKeys), and the window decides what Enter does elsewhere.
// Made for a dialog (parent is the dialog itself), the pair is its edit: closing the dialog by
// its title bar with typed changes asks whether to save them (CloseAsk::forDialog).
QHBoxLayout* okCancelRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel,
                         const QString& okText = QStringLiteral("Elfogad"),
                         const QString& cancelText = QStringLiteral("Mégsem"));
