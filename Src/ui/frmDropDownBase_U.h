#pragma once
// What the two itemised-amount drop-downs share: the window's layout (header,
// list of rows, action bar, sum, buttons), its frame and shadow, and the
// confirm and cancel buttons. The float and the integer window add their rows.
#include "wzForma_U.h"

class QLabel;
class QScrollArea;
class TMessageBox;

class TfrmDropDownBase : public TwzForma {
    Q_OBJECT
public:
    QFrame* pnlNaglowek;
    QLabel* imgZwin; // the upward arrow in the header: cancels like btnAnuluj
    QScrollArea* scrollZawartosc;
    QFrame* pnlAkcje;
    TTorvanButton* btnDodaj;
    TTorvanButton* btnUsun;
    QFrame* pnlSuma;
    QLabel* lblSuma;
    QFrame* pnlPrzyciski;
    TTorvanButton* btnZatwierdz;
    TTorvanButton* btnAnuluj;

    // The widget the rows lie in.
    QWidget* RowArea() const { return m_rowArea; }
    // The action bar's top: (rows + 2) x 32; the list scrolls it into view.
    void PlaceActionBar(int rowCount);

    void btnZatwierdzClick();
    void btnAnulujClick();
    void btnDodajClick();
    void btnUsunClick();

    static constexpr int RowHeight = 32;

protected:
    TfrmDropDownBase(TModalWindows* modal, TMessageBox& messages, const QString& sumCaption, QWidget* parent);
    // Whether the rows changed since the window opened.
    virtual bool ItemsChanged() const = 0;
    // Appends a row with no amount and focuses it.
    virtual void AddEmptyRow() = 0;
    // Deletes the current row (when at least two rows and a current one).
    virtual void DeleteCurrentRow() = 0;
    void InitDropDown(const QString& text) override;
    void CloseRequested() override { btnAnulujClick(); }
    void paintEvent(QPaintEvent* e) override;
    // The descriptions are guarded against characters the set cannot keep
    // (TextEntryGuard_U.h); one still held refuses the confirm.
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    TMessageBox& m_messages;

private:
    QWidget* m_rowArea;
    QLabel* m_actionCaption;
};
