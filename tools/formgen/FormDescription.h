#pragma once
// The compact description of an official form image, read from a ".form" text
// file: pages made of bands (one per section of the form), bands made of rows,
// rows made of boxes laid out left to right. Lengths are millimetres.
//
// Syntax, one statement per line ('#' starts a comment line):
//   form <code> "<display name>" <variant>
//   slip <code> "<name>"          instead of "form": a template of the program's
//                                 own (a payment slip), without the official
//                                 form's footer and grey fillers
//   page                          a new A4 page; its first band is the page header
//   band                          a new band without an outline entry
//   section "<title>"             a new band with an outline entry and a dark title bar
//   sub "<title>"                 a light title bar inside the current band
//   note <height> "<text>"        a full-width grey text row
//   row <height>                  a new row; the item lines below fill it
//   text <w> "<text>" [options]   a printed text box
//   gap <w> [options]             an empty grey box
//   shape <w> <name> rectangle|diagonal1|diagonal2 [options]   a drawn shape
//   rich <w> <name> [options]     an empty area for formatted text the program
//                                 puts in at run time (a message with its colours)
//   str|date|int|float|money|check <w> <name> <number> "<caption>" [options]   a cell
//   repeat <name> <values...> [<other>=<v1>,<v2>...] ... end
//                                 the lines between, once per value ("1..6" is a
//                                 range); "{name}" is the value, "{name#}" its
//                                 position; "{other}" takes the entry of the
//                                 comma-separated list at the same position
// A width is millimetres or "*" (an equal share of what the fixed widths leave).
// Options: key=value or flags, see FormDescription.cpp. A cell with
// boxes="<mask>" is a character-box cell: its value stands one character per
// box, "_" being a box and any other character a separator between boxes
// (boxw= gives the box width in millimetres, 5 unless said).
//
// A cell's name is a C++ identifier: the build also writes, per form, a header
// of cell-name constants and facts named after the cells (CellHeaderWriter.h).
// The description is the one place that states a cell's value kind, cell type,
// decimals (dec=, amounts only), position number, min0 (dates, numbers and
// amounts only) and input mask (mask="...", text cells only: the line-edit
// mask syntax of the form editor).
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zen::formgen {

class DescriptionError : public std::runtime_error {
public:
    DescriptionError(int line, const QString& message);
    int line() const { return m_line; }
    QString message() const { return m_message; }

private:
    int m_line;
    QString m_message;
};

enum class ItemKind { Text, Cell, Shape, Rich };

enum class CellKind { String, Date, Integer, Float, Money, CheckBox };

struct Item {
    ItemKind kind = ItemKind::Text;
    CellKind cellKind = CellKind::String;
    int line = 0;

    double width = 0;       // mm; ignored when star
    bool star = false;
    bool placed = false;    // "at=x,y,h": absolute within the row, outside the flow
    double placedX = 0, placedY = 0, placedHeight = 0;

    // Printed text boxes.
    QString text;
    QString name;           // optional fixed name of a text box
    bool bold = false;
    bool italic = false;
    double fontSize = 7;
    QString hAlign = QStringLiteral("left");   // left, center, right
    QString vAlign = QStringLiteral("top");    // top, center, bottom
    bool frame = true;
    QString fill;           // white, grey, dark, black, none ("" = the kind's default)

    // Shapes.
    QString shape;          // rectangle, diagonal1, diagonal2

    // Cells.
    QString cellName;
    int number = 0;
    QString caption;
    QString cellType = QStringLiteral("etConst");
    int decimals = 2;
    bool minZero = false;
    QString mask;           // the editor's input mask of a text cell; empty for none
    QString boxes;          // the boxes of a character-box cell; empty for an ordinary cell
    double boxWidth = 5;    // mm
    bool wrap = false;      // a string value broken into lines instead of shrunk to one
    bool hidden = false;
    bool canEdit = true;
    int radioGroup = 0;
    QString numberSuffix;
    double valueFontSize = 11;
    QString valueAlign;     // "" = the class's default
    double checkOffsetX = 0, checkOffsetY = 0;  // cm
};

struct Row {
    int line = 0;
    double height = 0;
    QList<Item> items;
};

struct Band {
    QString title;          // outline entry; empty for none
    QList<Row> rows;
    double height() const;
};

struct Page {
    QList<Band> bands;      // the first one is the page header
};

struct Form {
    QString code;           // template code, e.g. "PIT37"
    QString displayName;    // e.g. "PIT-37"
    int variant = 0;
    bool slip = false;      // a template of the program's own, not an official form
    QList<Page> pages;
};

// Parses a description; throws DescriptionError with the offending line.
Form parseDescription(const QString& text);

} // namespace zen::formgen
