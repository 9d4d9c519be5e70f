#pragma once
// What the steps share when they build their pages and read the set: question
// panels stacked by the step base, named controls placed into them, the
// person prefix of captions, and the small reads and writes of cells and of
// the set's global node that many steps repeat.
#include "wzfmKreatorKrok_U.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QString>

#include <type_traits>

#include <cstdint>

class TQvrReport;
class TTorvanButton;
class TTorvanComboFloat;

namespace steps {

// A question panel of the step: a plain frame with a top-down layout, added
// to the step's content; its caption (when given) is its first label.
QFrame* QuestionPanel(TwzfmKreatorKrok& step, const QString& name, const QString& caption = {});
// A row inside a panel: a plain widget with a left-to-right layout, so that
// the controls in it stay bound and radio buttons in it exclude each other.
QWidget* Row(QWidget* panel);
QLabel* Label(QWidget* parent, const QString& text, const QString& name = {});

// A control of that kind, named, with a text where the kind has one, put at
// the end of the parent's layout.
template <class T>
T* Add(QWidget* parent, const QString& name, const QString& text = {})
{
    T* c = nullptr;
    if constexpr (std::is_constructible_v<T, QWidget*>)
        c = new T(parent);
    else
        c = new T(QString(), parent);
    c->setObjectName(name);
    if constexpr (requires { c->setText(text); })
        if (!text.isEmpty())
            c->setText(text);
    parent->layout()->addWidget(c);
    return c;
}

// The small help buttons, given their look and click by the step base by the
// marker in their name: a law-paragraph button "kre_<step>_par_<topic>"; a
// link button "kre_<step>_link_numer_<n>" to the page of the maker's site at
// the path; a picture "kre_<step>_imgpytanie_<n>" (or "_imginfo_",
// "_imgwykrzyknik_") that opens the help topic when one is given.
TTorvanButton* HelpButton(QWidget* parent, const QString& name);
TTorvanButton* MakerLinkButton(QWidget* parent, const QString& name, const QString& path);
TTorvanButton* PictureButton(QWidget* parent, const QString& name, const QString& helpTopic = {});
// A text that small buttons follow: a row of the panel whose label takes the
// width left and wraps in it; the buttons go into the label's parent, the
// row (HelpButton(label->parentWidget(), ...)).
QLabel* TextRow(QWidget* panel, const QString& text, bool bold = false);
// A note led by its picture ("_imginfo_", "_imgwykrzyknik_" ...): a row of the
// panel with the picture button and the wrapping note.
QLabel* PictureNote(QWidget* panel, const QString& pictureName, const QString& text);

// A labelled amount field in its own row.
TTorvanComboFloat* Amount(QWidget* parent, const QString& name, const QString& caption = {});

// Whether the set's global node says a spouse is on the return.
bool SpouseChosen(const TwzfmKreatorKrok& step);
// "pod. " or "małż. " before a caption of a person's step while a spouse is
// chosen, else nothing.
QString PersonPrefix(const TwzfmKreatorKrok& step);
// The words "podatnika" or "małżonka" for a person's single step while a
// spouse is chosen, else nothing.
QString PersonWord(const TwzfmKreatorKrok& step);

// The main form of that kind and person in the set, or nullptr.
TQvrReport* FormOf(const TwzfmKreatorKrok& step, std::uint8_t kind, std::uint8_t person);
bool HasForm(const TwzfmKreatorKrok& step, std::uint8_t kind, std::uint8_t person);
// Writes a check box cell (1 or 0) and a text cell.
void WriteFlag(TQvrReport* form, const QString& cell, bool on);
void WriteText(TQvrReport* form, const QString& cell, const QString& text);
// The number a cell holds (0 for a form without it).
double CellValue(TQvrReport* form, const QString& cell);

// The step of that frame name, person, card and kind, or nullptr.
TwzfmKreatorKrok* FindStep(const TwzfmKreatorKrok& step, const QString& frameName, int person, int card = 0,
                           int kind = 0);

// A field the user cannot use at the moment: disabled, hidden and grey; or
// enabled, shown and white.
void SetUsable(QWidget* field, bool usable);

} // namespace steps
