#pragma once
// The parts the filing windows share: a body panel under the title bar and a
// button bar below it, the buttons named as the windows' layouts name them.
#include "HouseLook_U.h"
#include "TorvanButton.h"
#include "wzForma_U.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace filing {

// The window's body (a vertical layout inside panCenter) and its button bar.
struct TWindowParts {
    QFrame* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QFrame* bar = nullptr;
    QHBoxLayout* barLayout = nullptr;
};

inline TWindowParts MakeParts(TwzForma& window)
{
    TWindowParts p;
    auto* content = new QVBoxLayout(window.panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    p.body = HouseLook::Panel(window.panCenter, "pnlZawartosc", HouseLook::Body);
    p.bodyLayout = new QVBoxLayout(p.body);
    p.bodyLayout->setContentsMargins(16, 12, 16, 8);
    content->addWidget(p.body, 1);
    p.bar = HouseLook::Panel(window.panCenter, "pnlPrzyciski", HouseLook::ButtonBar);
    p.bar->setFixedHeight(40);
    p.barLayout = new QHBoxLayout(p.bar);
    p.barLayout->setContentsMargins(8, 8, 8, 8);
    p.barLayout->addStretch(1);
    content->addWidget(p.bar);
    return p;
}

inline TTorvanButton* AddButton(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption,
                                int width = 150)
{
    auto* b = new TTorvanButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // At least the design width, wider when the caption needs it (also a
    // caption set later).
    b->setMinimumWidth(width);
    b->setFixedHeight(23);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(b);
    return b;
}

inline QLabel* AddLabel(QWidget* parent, QBoxLayout* layout, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    layout->addWidget(l);
    return l;
}

} // namespace filing
