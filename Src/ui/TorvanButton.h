#pragma once
// The program's own buttons: a picture button drawn in the house look whose
// picture carries the caption (TTorvanButton), and the clickable panel used as
// a footer button (TTorvanSCPanel).
#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>

class QMenu;

class TTorvanButton : public QPushButton {
    Q_OBJECT
public:
    explicit TTorvanButton(const QString& caption = QString(), QWidget* parent = nullptr);

    // Draw the caption in capitals (the top buttons of the main window).
    void setUpperCaseCaption(bool on);
    void setColours(const QColor& face, const QColor& text);
    // A drop-down menu opened below the button on a click instead of clicked().
    void setDropDownMenu(QMenu* menu);
    QMenu* dropDownMenu() const { return m_menu; }
    // A button drawn as a cross only (window close buttons).
    void setCloseGlyph(bool on) { m_closeGlyph = on; update(); }
    // A picture button: the normal picture and the one while the mouse is
    // over the button. With a normal picture the button shows only its
    // picture, centred, and takes the picture's size; disabled, a grey copy
    // of the normal picture.
    void SetPictures(const QPixmap& off, const QPixmap& on);
    const QPixmap& PictureOff() const { return m_pictureOff; }
    const QPixmap& PictureOn() const { return m_pictureOn; }
    // The picture painted now; none without a normal picture.
    QPixmap ShownPicture() const;
    // Takes the other button's colours and pictures (a look lent by another
    // window); the caption, size and behaviour stay.
    void CopyLook(const TTorvanButton& from);
    const QColor& faceColour() const { return m_face; }

    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString shownCaption() const;
    QPixmap m_pictureOff;
    QPixmap m_pictureOn;
    // The mouse is over the button.
    bool m_hover = false;
    bool m_upper = false;
    bool m_closeGlyph = false;
    QColor m_face;
    QColor m_textColour;
    QMenu* m_menu = nullptr;
};

class TTorvanSCPanel : public QFrame {
    Q_OBJECT
public:
    explicit TTorvanSCPanel(const QString& caption = QString(), QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; update(); }
    // The face colour while enabled (the house frame colour by default).
    void setFace(const QColor& face) { m_face = face; update(); }
    const QColor& face() const { return m_face; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    // Space, Enter and Return press the focused button.
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    QString m_caption;
    QColor m_face;
};
