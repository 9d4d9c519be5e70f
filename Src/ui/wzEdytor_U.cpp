/*
 * Gives the record editors their confirm and cancel buttons and decides whether fields changed by
 * comparing two text snapshots of the content panel. FormShow takes the first snapshot, watches
 * the fields and sets the confirm button once. The confirm and cancel actions take a second
 * snapshot and compare it with the first. Only then is a question asked. A modal result is set
 * only when the editor may close.
 */
#include "wzEdytor_U.h"

#include "ProgramServices_U.h"
#include "TextEntryGuard_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// One control's value for the snapshot; false for a widget that holds no
// value of its own (its children may).
bool ControlValue(const QWidget* w, QString& value)
{
    // The program's combos are tested first, so a control that would also match a later type is
    // read here; float and integer combos give both their value and their restricted value.
    if (auto* s = qobject_cast<const TTorvanComboString*>(w)) {
        value = s->Value();
        return true;
    }
    if (auto* f = qobject_cast<const TTorvanComboFloat*>(w)) {
        // 17 significant digits keep two different doubles from printing as the same text, so a
        // change in the last digit still counts as a change.
        value = QString::number(f->Value(), 'g', 17) + u'/' + QString::number(f->RestrictedValue(), 'g', 17);
        return true;
    }
    if (auto* i = qobject_cast<const TTorvanComboInteger*>(w)) {
        value = QString::number(i->Value()) + u'/' + QString::number(i->RestrictedValue());
        return true;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        value = e->text();
        return true;
    }
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) {
        value = m->toPlainText();
        return true;
    }
    if (auto* t = qobject_cast<const QTextEdit*>(w)) {
        value = t->toPlainText();
        return true;
    }
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        value = c->currentText();
        return true;
    }
    // Spin edits and date pickers by their values (the text they show is
    // made only once they are shown).
    if (auto* s = qobject_cast<const QSpinBox*>(w)) {
        value = QString::number(s->value());
        return true;
    }
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(w)) {
        value = QString::number(d->value(), 'g', 17);
        return true;
    }
    if (auto* t = qobject_cast<const QDateTimeEdit*>(w)) {
        value = t->dateTime().toString(Qt::ISODateWithMs);
        return true;
    }
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
        value = s->text();
        return true;
    }
    // Only checkable buttons hold a value; a plain push button falls through to false.
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) {
        value = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    return false;
}

// Each control adds its value's length, a colon and the value. Without the length, "a" then "bc"
// and "ab" then "c" would both give "abc"; with it they give "1:a2:bc" and "2:ab1:c". Controls are
// not searched further, so a spin box's inner line edit is not read a second time.
void Collect(const QWidget* parent, QString& out)
{
    for (const QObject* child : parent->children()) {
        auto* w = qobject_cast<const QWidget*>(child);
        if (!w)
            continue;
        QString value;
        if (ControlValue(w, value)) {
            out += QString::number(value.size()) + u':' + value;
            continue;
        }
        Collect(w, out);
    }
}

} // namespace

// The confirm lambda reads ConfirmButtonResult at each click, so a derived editor may change it
// after this constructor runs.
TwzEdytor::TwzEdytor(TModalWindows* modal, TMessageBox& messages, const QString& title, QWidget* parent)
    : TwzForma(modal, parent), m_messages(messages)
{
    setObjectName(QStringLiteral("wzEdytor"));
    QHBoxLayout* bar = BuildContentFrame(title, pnlZawartosc, pnlPrzyciski);
    bar->setSpacing(8);
    btnZatwierdz = new TTorvanButton(QStringLiteral("ZATWIERDŹ"), pnlPrzyciski);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setFixedSize(112, 23);
    btnZatwierdz->setDefault(true);
    btnAnuluj = new TTorvanButton(QStringLiteral("ANULUJ"), pnlPrzyciski);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnAnuluj->setFixedSize(112, 23);
    bar->addWidget(btnZatwierdz);
    bar->addWidget(btnAnuluj);
    bar->addStretch(1);
    connect(btnZatwierdz, &QPushButton::clicked, this, [this] { actZatwierdzExecute(ConfirmButtonResult); });
    connect(btnAnuluj, &QPushButton::clicked, this, &TwzEdytor::actAnulujExecute);
}

QString TwzEdytor::TakeSnapshot() const
{
    QString out;
    Collect(pnlZawartosc, out);
    return out;
}

// The snapshot comes before any other step, so the later steps change nothing that counts as a
// user's edit.
void TwzEdytor::FormShow()
{
    SnapshotAtShow = TakeSnapshot();
    WatchControls();
    GuardTextEntries(pnlZawartosc, m_messages);
    actZatwierdzUpdate();
}

void TwzEdytor::WatchControls()
{
    // The confirm button follows CanConfirm after every key and click in
    // the fields (the derived editor's fields exist by the first showing).
    if (m_watching)
        return;
    // Set before the walk, so later showings skip it; widgets added to the panel after the first
    // showing are not watched.
    m_watching = true;
    for (QWidget* w : pnlZawartosc->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TwzEdytor::eventFilter(QObject* watched, QEvent* e)
{
    // The base's result is passed on unchanged, so watching never swallows a key or a click; the
    // button is only refreshed afterwards.
    const bool result = TwzForma::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        actZatwierdzUpdate();
        break;
    default:
        break;
    }
    return result;
}

void TwzEdytor::actZatwierdzUpdate() { btnZatwierdz->setEnabled(CanConfirm()); }

void TwzEdytor::actZatwierdzExecute(TModalResult pressed)
{
    // A disabled action does not run, from the keyboard neither.
    if (!CanConfirm())
        return;
    // Reset first, so a refusal or a failed Validate leaves the caller seeing no confirm.
    Confirmed = false;
    // A text the record cannot keep (one stored by an earlier version, or
    // put there by the program) is named before any other check.
    if (const TTextEntryFault fault = FindTextEntryFault(pnlZawartosc)) {
        Refuse(fault.field, fault.message);
        return;
    }
    if (!Validate())
        return;
    SnapshotNow = TakeSnapshot();
    // An unchanged snapshot or a new record closes the editor as OK without asking, whichever
    // button was pressed.
    if (SnapshotNow == SnapshotAtShow || IsNewRecord
        || m_messages.AskYesNo(QStringLiteral("Zapisać wprowadzone zmiany?"), 2)) {
        Confirmed = true;
        SetModalResult(mrOk);
        return;
    }
    // "Nie": the editor ends with what the pressed button gave it.
    if (pressed != mrNone)
        SetModalResult(pressed);
}

void TwzEdytor::actAnulujExecute()
{
    // With unchanged fields the editor cancels at once; IsNewRecord plays no part here. A "no" to
    // the question keeps it open with Confirmed untouched.
    SnapshotNow = TakeSnapshot();
    if (SnapshotNow != SnapshotAtShow && !m_messages.AskYesNo(QStringLiteral("Anulować wprowadzone zmiany?"), 2))
        return;
    Confirmed = false;
    SetModalResult(mrCancel);
}

bool TwzEdytor::Refuse(QWidget* field, const QString& message)
{
    m_messages.ShowInformation(message, 1);
    field->setFocus();
    // Always false, so Validate can end with "return Refuse(...)".
    return false;
}

bool TwzEdytor::Question(QWidget* field, const QString& question)
{
    // A true answer is the "Poprawię" choice.
    if (!m_messages.AskTwoChoices(question, QStringLiteral("Poprawię"), QStringLiteral("Zapisz jak jest"), 1))
        return true;
    field->setFocus();
    return false;
}
