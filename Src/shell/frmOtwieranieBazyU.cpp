/*
 * Shows the progress of the dictionary load in a small frameless window that stays on top of
 * others. It has two bars: one over the tables and one over the rows of the current table. The
 * loader calls StartTables or StartRows to set a bar's range, then the Step methods to advance it.
 * Each Step call and KeepResponsive lets pending non-input events run, so the window repaints
 * during the load.
 */
#include "frmOtwieranieBazyU.h"

#include "HouseLook_U.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmOtwieranieBazy::TfrmOtwieranieBazy(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOtwieranieBazy"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(514, 165);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("SCPanel1"));
    frame->setStyleSheet(QStringLiteral("#SCPanel1{background:#E9F2F9;border:2px solid #3782BF;border-radius:8px;}"
                                        "QLabel{color:#132852;}"
                                        "QProgressBar{border:1px solid #3782BF;border-radius:3px;background:white;height:16px;}"
                                        "QProgressBar::chunk{background:#1B325F;}"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(16, 12, 16, 12);
    lblOpisOkna = new QLabel(frame);
    lblOpisOkna->setObjectName(QStringLiteral("lblOpisOkna"));
    lblOpisOkna->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 14, true));
    lblOpisTabeli = new QLabel(frame);
    lblOpisTabeli->setObjectName(QStringLiteral("lblOpisTabeli"));
    prgsTabele = new QProgressBar(frame);
    prgsTabele->setObjectName(QStringLiteral("prgsTabele"));
    lblOpisWiersza = new QLabel(frame);
    lblOpisWiersza->setObjectName(QStringLiteral("lblOpisWiersza"));
    prgsWiersze = new QProgressBar(frame);
    prgsWiersze->setObjectName(QStringLiteral("prgsWiersze"));
    // Setting the range to 0..0 and then the maximum to 1 starts each bar empty on a 0..1 range
    // rather than as a busy indicator.
    for (QProgressBar* bar : {prgsTabele, prgsWiersze}) {
        bar->setTextVisible(false);
        bar->setRange(0, 0);
        bar->setMaximum(1);
        bar->setValue(0);
    }
    l->addWidget(lblOpisOkna);
    l->addWidget(lblOpisTabeli);
    l->addWidget(prgsTabele);
    l->addWidget(lblOpisWiersza);
    l->addWidget(prgsWiersze);
    // Centred on the primary screen's available area; with no primary screen the window stays
    // where it was placed.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmOtwieranieBazy::pump()
{
    // The user's clicks and keys wait: no other command may start while the
    // dictionaries are loaded.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmOtwieranieBazy::SetTitle(const QString& text) { lblOpisOkna->setText(text); }

void TfrmOtwieranieBazy::StartTables(int maximum)
{
    // A maximum of zero or less becomes 1, so an empty set never turns the bar into a busy
    // indicator.
    prgsTabele->setMaximum(qMax(1, maximum));
    prgsTabele->setValue(0);
}

void TfrmOtwieranieBazy::StartRows(int maximum)
{
    prgsWiersze->setMaximum(qMax(1, maximum));
    prgsWiersze->setValue(0);
    // The previous table's row caption is cleared along with the bar.
    lblOpisWiersza->clear();
}

void TfrmOtwieranieBazy::StepTables(const QString& caption, int step)
{
    lblOpisTabeli->setText(caption);
    // The value is clamped to the maximum: at 9 of 10, a step of 3 gives 10. A step of 0 only
    // changes the caption and pumps events.
    if (step)
        prgsTabele->setValue(qMin(prgsTabele->maximum(), prgsTabele->value() + step));
    pump();
}

void TfrmOtwieranieBazy::StepRows(const QString& caption, int step)
{
    lblOpisWiersza->setText(caption);
    if (step)
        prgsWiersze->setValue(qMin(prgsWiersze->maximum(), prgsWiersze->value() + step));
    pump();
}

void TfrmOtwieranieBazy::KeepResponsive() { pump(); }
