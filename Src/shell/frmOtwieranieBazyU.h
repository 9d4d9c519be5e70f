#pragma once
// The small progress window shown while the dictionaries are loaded into
// the database: a title line, the current table with a bar over the tables
// and the current row with a bar over the rows of the table.
#include "DataUi_U.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmOtwieranieBazy : public QWidget, public TDatabaseProgress {
    Q_OBJECT
public:
    explicit TfrmOtwieranieBazy(QWidget* parent = nullptr);

    void SetTitle(const QString& text) override;
    void StartTables(int maximum) override;
    void StartRows(int maximum) override;
    void StepTables(const QString& caption, int step) override;
    void StepRows(const QString& caption, int step) override;
    void KeepResponsive() override;

    QProgressBar* tablesBar() const { return prgsTabele; }
    QProgressBar* rowsBar() const { return prgsWiersze; }

private:
    void pump();

    QLabel* lblOpisOkna;
    QLabel* lblOpisTabeli;
    QProgressBar* prgsTabele;
    QLabel* lblOpisWiersza;
    QProgressBar* prgsWiersze;
};
