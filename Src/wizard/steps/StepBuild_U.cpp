/*
 * Builders that every step uses to lay out its page. QuestionPanel stacks the vertical panels into
 * the step's content. Row, Label, Add and the button helpers append controls to the end of a
 * parent's layout, so they appear in the order of the calls. TextRow, PictureNote and Amount
 * combine these into rows. The remaining functions read the global "malzonek_wybr" flag, find
 * forms and steps by index (nullptr when absent), write cells, with a null form skipped, and
 * switch fields between usable and greyed.
 */
#include "StepBuild_U.h"

#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace steps {

QFrame* QuestionPanel(TwzfmKreatorKrok& step, const QString& name, const QString& caption)
{
    auto* panel = new QFrame(step.Content());
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    // The caption label is added to the panel's layout first, before anything a caller puts into
    // the panel.
    if (!caption.isEmpty()) {
        QLabel* heading = Label(panel, caption);
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
    }
    // The base's content layout ends with a stretch: panels go before it.
    step.ContentLayout()->insertWidget(step.ContentLayout()->count() - 1, panel);
    return panel;
}

QWidget* Row(QWidget* panel)
{
    auto* row = new QWidget(panel);
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the controls of a row flush with the panel's other content.
    layout->setContentsMargins(0, 0, 0, 0);
    panel->layout()->addWidget(row);
    return row;
}

QLabel* Label(QWidget* parent, const QString& text, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    // The parent must have a layout; panels and rows made here always do.
    parent->layout()->addWidget(label);
    return label;
}

TTorvanButton* HelpButton(QWidget* parent, const QString& name) { return Add<TTorvanButton>(parent, name); }

TTorvanButton* MakerLinkButton(QWidget* parent, const QString& name, const QString& path)
{
    TTorvanButton* b = Add<TTorvanButton>(parent, name);
    // The path is kept on the button as the dynamic property "makerPath".
    b->setProperty("makerPath", path);
    return b;
}

TTorvanButton* PictureButton(QWidget* parent, const QString& name, const QString& helpTopic)
{
    TTorvanButton* b = Add<TTorvanButton>(parent, name);
    // With no topic the button gets no "helpTopic" property at all.
    if (!helpTopic.isEmpty())
        b->setProperty("helpTopic", helpTopic);
    return b;
}

QLabel* TextRow(QWidget* panel, const QString& text, bool bold)
{
    QWidget* row = Row(panel);
    QLabel* label = Label(row, text);
    // The label expands and takes stretch factor 1, so it fills the width the buttons added later
    // leave free.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    static_cast<QHBoxLayout*>(row->layout())->setStretchFactor(label, 1);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QLabel* PictureNote(QWidget* panel, const QString& pictureName, const QString& text)
{
    QWidget* row = Row(panel);
    TTorvanButton* picture = PictureButton(row, pictureName);
    // Top alignment keeps the picture beside the first line of a note that wraps onto several
    // lines.
    static_cast<QHBoxLayout*>(row->layout())->setAlignment(picture, Qt::AlignTop);
    QLabel* label = Label(row, text);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    static_cast<QHBoxLayout*>(row->layout())->setStretchFactor(label, 1);
    return label;
}

TTorvanComboFloat* Amount(QWidget* parent, const QString& name, const QString& caption)
{
    QWidget* row = Row(parent);
    if (!caption.isEmpty())
        Label(row, caption);
    auto* combo = Add<TTorvanComboFloat>(row, name);
    combo->SetDecimalPlaces(2);
    combo->setFixedSize(160, 24);
    // The trailing stretch takes the spare width, so the caption and the fixed 160-by-24 field
    // stay at the left.
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return combo;
}

bool SpouseChosen(const TwzfmKreatorKrok& step)
{
    // With no data the spouse counts as not chosen.
    return step.Data && step.Data->GetGlobalNode()->GetBool(QStringLiteral("malzonek_wybr"));
}

QString PersonPrefix(const TwzfmKreatorKrok& step)
{
    if (!SpouseChosen(step))
        return {};
    // Only person 2 counts as the spouse; any other number gets the taxpayer's prefix.
    return step.Person == 2 ? QStringLiteral("małż. ") : QStringLiteral("pod. ");
}

QString PersonWord(const TwzfmKreatorKrok& step)
{
    if (!SpouseChosen(step))
        return {};
    return step.Person == 2 ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
}

TQvrReport* FormOf(const TwzfmKreatorKrok& step, std::uint8_t kind, std::uint8_t person)
{
    const TDeklaracjeLista& forms = step.Data->Forms();
    const int index = forms.IndexOfForm(kind, person);
    // IndexOfForm returns a negative index when the set has no such form; that case gives nullptr.
    return index < 0 ? nullptr : forms.GetForm(index);
}

bool HasForm(const TwzfmKreatorKrok& step, std::uint8_t kind, std::uint8_t person)
{
    return step.Data->Forms().IndexOfForm(kind, person) >= 0;
}

void WriteFlag(TQvrReport* form, const QString& cell, bool on)
{
    // A null form is skipped, so callers can pass FormOf's result directly.
    if (form)
        form->FindCell(cell)->SetValueAsBoolean(on);
}

void WriteText(TQvrReport* form, const QString& cell, const QString& text)
{
    if (form)
        form->FindCell(cell)->SetValueAsString(text);
}

double CellValue(TQvrReport* form, const QString& cell)
{
    // A null form reads as 0.
    return form ? form->FindCell(cell)->GetValueAsFloat() : 0;
}

TwzfmKreatorKrok* FindStep(const TwzfmKreatorKrok& step, const QString& frameName, int person, int card, int kind)
{
    const int index = step.List->FindStep(frameName, person, card, kind);
    return index < 0 ? nullptr : step.List->GetStep(index);
}

void SetUsable(QWidget* field, bool usable)
{
    field->setEnabled(usable);
    field->setVisible(usable);
    // An unusable field gets the wizard's disabled colour as its background; a usable one has its
    // style sheet cleared.
    field->setStyleSheet(usable ? QString() : QStringLiteral("background:%1;").arg(WizardDisabledFieldColour().name()));
}

} // namespace steps
