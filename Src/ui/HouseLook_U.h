#pragma once
// Colours and fonts of the program's own windows, and the pictures it draws
// itself (message-box pictures, tile icons, the logo).
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QFrame;
class QWidget;

namespace HouseLook {
inline const QColor Frame{0x37, 0x82, 0xBF};       // title bar and frame
inline const QColor Body{0xE9, 0xF2, 0xF9};        // window body
inline const QColor ButtonBar{0xD5, 0xE1, 0xED};   // button bars
inline const QColor PictureArea{0xBC, 0xCC, 0xE3}; // picture areas
inline const QColor Text{0x13, 0x28, 0x52};        // text
inline const QColor Outdated{0xE7, 0x6E, 0x34};    // header of an outdated version

// A font with its size in pixels, as the window layouts give them.
QFont Font(const QString& family, int pixelSize, bool bold = false);
// A named panel filled with a colour (an invalid colour: not filled).
QFrame* Panel(QWidget* parent, const char* name, const QColor& colour);
}

// The picture of a message-box picture kind (0 .. 9); a null pixmap for any
// other kind.
QPixmap MessagePicture(int kind);

// Icons of the start tiles: "kreator", "aktywne", "otworz", "wz", "op",
// "import", "wysylka"; size x size pixels.
QPixmap TilePicture(const QString& which, int size);

// The program logo: a "Z" on a round badge.
QPixmap LogoPicture(int size);
