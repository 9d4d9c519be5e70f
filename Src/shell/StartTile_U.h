#pragma once
// A start tile of the main window: title, description and picture; a click
// anywhere on it runs its command.
#include <QFrame>
#include <QString>

class QLabel;

class TStartTile : public QFrame {
    Q_OBJECT
public:
    TStartTile(const QString& name, const QString& title, const QString& description, const QString& picture,
               QWidget* parent);
    QLabel* titleLabel() const { return m_title; }
    // A tile whose command is not available is drawn grey and ignores clicks;
    // the buttons on it keep working.
    void setAvailable(bool on);
    bool isAvailable() const { return m_available; }
    QLabel* descriptionLabel() const { return m_description; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    // Reached by Tab; Enter, Return and space run the tile's command.
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void restyle();
    QLabel* m_title;
    QLabel* m_description;
    QLabel* m_picture;
    QString m_pictureName;
    bool m_hover = false;
    bool m_available = true;
};
