#pragma once
#include <QMainWindow>

// The main window of the program.
class TfrmGlowna : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmGlowna(QWidget* parent = nullptr);
};
