#pragma once
// The program's own message box: a picture, the text, up to four buttons and,
// for confirmations of deletions, a field for a word the user must type. The
// result is the number of the button taken.
#include "ProgramServices_U.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QFrame;
class TTorvanButton;

// The title of every message: the application's title.
QString ApplicationTitle();

int ShowMessageBox(TMessagePicture picture, const QString& title, const QString& text, const QString& caption1,
                   const QString& caption2, const QString& caption3, const QString& caption4, int focusButton,
                   int escapeButton, bool fixedFont, const QString& expectedText);

// The program's message box as the services hand it out: the window above,
// titled with the application's title.
class TProgramMessageBox : public TMessageBox {
public:
    int ShowMessageBox(TMessagePicture picture, const QString& title, const QString& text, const QString& caption1,
                       const QString& caption2, const QString& caption3, const QString& caption4, int focusButton,
                       int escapeButton, bool fixedFont, const QString& expectedText) override;
    QString ApplicationTitle() const override;
    void Beep() override;
};

// Puts the mouse pointer on the centre of the control; nothing for none.
void CentreCursorOnControl(QWidget* control);

class TfrmKomunikat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKomunikat(QWidget* parent = nullptr);

    // Sets everything the caller gives; the layout is computed on showing.
    void Prepare(TMessagePicture picture, const QString& title, const QString& text,
                 const std::array<QString, 4>& captions, int focusButton, int escapeButton, bool fixedFont,
                 const QString& expectedText);
    // The button number for the dialog's result (modal results 1, 3, 4, 5 and
    // anything else for a close).
    int MapResult(int modalResult) const;

    TTorvanButton* button(int number) const { return m_btn[number - 1]; }
    QLineEdit* passwordField() const { return edHaslo; }
    QLabel* textLabel() const { return Label1; }
    QFrame* pictureArea() const { return pnlRysunek; }
    int pictureAreaWidth() const { return m_pictureAreaWidth; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void HideEmptyButtons();
    void ArrangeButtons(int& clientWidth);
    void LayOut();
    bool carriesCancel(int number) const;

    QFrame* panTop;
    QLabel* labTytulOkna;
    TTorvanButton* btnClose;
    QFrame* panLeft;
    QFrame* panRight;
    QFrame* panBottom;
    QFrame* panCenter;
    QFrame* pnlButton;
    QFrame* pnlRysunek;
    QFrame* pnlTekst;
    QLabel* Label1;
    QLineEdit* edHaslo;
    std::array<TTorvanButton*, 4> m_btn{};
    std::array<QLabel*, 10> m_rys{};

    int m_picture = -1;
    int m_pictureAreaWidth = 307;
    int m_focusButton = 0;
    int m_escapeButton = 0;
    QString m_expected;
};
