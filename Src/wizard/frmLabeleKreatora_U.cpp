/*
 * Shows a wizard step's layout as a map of control names. ShowStepLabels walks the step's content:
 * containers (plain widgets, frames, the panel type, scroll areas) are rebuilt at the same
 * geometry through MirrorContainer and MirrorControls, recursing into each. Every visible input
 * control becomes a small label with its object name at the control's position. The event filter
 * copies a clicked label's name to the clipboard.
 */
#include "frmLabeleKreatora_U.h"

#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "wzfmKreatorKrok_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<TfrmLabeleKreatora> frmLabeleKreatora;

namespace {

bool isPanel(const QWidget* w)
{
    // Exact meta-object match, so subclasses such as QLabel (a QFrame) count as panels only when
    // they are the panel type.
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const TTorvanSCPanel*>(w);
}

bool isInputControl(const QWidget* w)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const TTorvanComboFloat*>(w) || qobject_cast<const TTorvanComboInteger*>(w)
           || qobject_cast<const TTorvanComboString*>(w);
}

} // namespace

TfrmLabeleKreatora::TfrmLabeleKreatora(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLabeleKreatora"));
    setWindowTitle(objectName());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    boxZawartosc = new QScrollArea(this);
    boxZawartosc->setObjectName(QStringLiteral("boxZawartosc"));
    // Not resizable, so the mirror keeps the step's size and scrolls instead of being squeezed.
    boxZawartosc->setWidgetResizable(false);
    column->addWidget(boxZawartosc);
    resize(800, 600);
}

void TfrmLabeleKreatora::ShowStepLabels(TwzfmKreatorKrok& step)
{
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("boxZawartoscWnetrze"));
    QWidget* content = step.Content();
    // Content with an empty size still gives a 1×1 widget.
    inner->resize(content->size().expandedTo(QSize(1, 1)));
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isPanel(child) || qobject_cast<QScrollArea*>(child))
            MirrorControls(child, inner);
        else
            AddNameLabel(child, inner);
    }
    // Replaces the previous listing; the scroll area deletes the widget it held before.
    boxZawartosc->setWidget(inner);
}

QWidget* TfrmLabeleKreatora::MirrorContainer(QWidget* source, QWidget* target)
{
    QWidget* made = nullptr;
    if (qobject_cast<QScrollArea*>(source))
        made = new QScrollArea(target);
    else if (isPanel(source))
        made = new QFrame(target);
    if (!made)
        return nullptr;
    made->setObjectName(source->objectName());
    made->setGeometry(source->geometry());
    made->show();
    return made;
}

void TfrmLabeleKreatora::MirrorControls(QWidget* source, QWidget* target)
{
    QWidget* made = MirrorContainer(source, target);
    // A hidden container is still drawn as an empty frame, but its children are skipped.
    if (!made || source->isHidden())
        return;
    QWidget* from = source;
    // The scroll area's children live in its scrolled widget, so they are mirrored into a new
    // inner widget of that size; a scroll area with no widget stays empty.
    if (auto* scroll = qobject_cast<QScrollArea*>(source)) {
        from = scroll->widget();
        auto* inner = new QWidget;
        if (from)
            inner->resize(from->size());
        static_cast<QScrollArea*>(made)->setWidget(inner);
        made = inner;
        if (!from)
            return;
    }
    for (QWidget* child : from->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isPanel(child) || qobject_cast<QScrollArea*>(child))
            MirrorControls(child, made);
        else
            AddNameLabel(child, made);
    }
}

void TfrmLabeleKreatora::AddNameLabel(QWidget* control, QWidget* target)
{
    // Labels, buttons and other non-input controls get no name label.
    if (control->isHidden() || !isInputControl(control))
        return;
    auto* label = new QLabel(control->objectName(), target);
    label->setObjectName(QStringLiteral("lbl_") + control->objectName());
    QFont f = label->font();
    f.setPointSize(8);
    label->setFont(f);
    label->move(control->pos());
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    // Routes the label's mouse events to eventFilter so a click copies its name.
    label->installEventFilter(this);
    label->show();
}

void TfrmLabeleKreatora::CopyLabelText(const QLabel* label) { QApplication::clipboard()->setText(label->text()); }

bool TfrmLabeleKreatora::eventFilter(QObject* watched, QEvent* e)
{
    // Acts on the release and consumes it; other events and other objects go on to the base
    // filter.
    if (e->type() == QEvent::MouseButtonRelease)
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            CopyLabelText(label);
            return true;
        }
    return QDialog::eventFilter(watched, e);
}
