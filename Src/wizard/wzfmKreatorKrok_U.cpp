// The step base: identity, showing, the binding of the controls to the
// step's node, the snapshot, the layout of the question panels, the link and
// partner buttons, and the amount combos with the itemised-amount windows.
#include "wzfmKreatorKrok_U.h"

#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "ProgramServices_U.h"
#include "TextEntryGuard_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "WizardOwner_U.h"
#include "XmlText.h"
#include "frmDropDownFloat_U.h"
#include "frmDropDownInteger_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUrl>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// GetShortName drops as many leading characters from FrameName as this prefix has, without
// checking that the name starts with it: "fmKreatorKrok_Foo" gives "Foo".
const QString FramePrefix = QStringLiteral("fmKreatorKrok_");

// A panel whose children are bound in their turn (the sizable containers):
// plain panels, the program's clickable panel and scroll boxes.
bool isBindingContainer(const QWidget* w)
{
    // The meta-object is compared exactly, so only a plain QWidget or QFrame counts, not a
    // subclass; a QLabel, which derives from QFrame, is therefore bound as a control and not
    // walked into. Scroll areas and the clickable panel are matched through qobject_cast,
    // subclasses included.
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QScrollArea*>(w)
           || qobject_cast<const TTorvanSCPanel*>(w);
}

// The snapshot looks into plain panels and scroll boxes only.
bool isSnapshotContainer(const QWidget* w)
{
    // The clickable panel is left out here, so controls that sit inside one add nothing to the
    // snapshot, though LoadControls and SaveControls do bind them.
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QScrollArea*>(w);
}

// The widgets directly below a container, in their order; a scroll box's
// children are those of its contents.
QList<QWidget*> childWidgets(QWidget* container)
{
    // A scroll area's own direct children are its viewport and scroll bars, so its content widget
    // stands in for it; with no content widget set the list is empty.
    if (auto* scroll = qobject_cast<QScrollArea*>(container))
        container = scroll->widget();
    if (!container)
        return {};
    // Direct children only: nested containers are reached by the callers' recursion.
    return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

void setRadio(QRadioButton* r, bool on)
{
    // An exclusive radio button can only be cleared with its exclusiveness off.
    const bool exclusive = r->autoExclusive();
    // Exclusiveness is restored afterwards, so the button goes on behaving as part of its group.
    r->setAutoExclusive(false);
    r->setChecked(on);
    r->setAutoExclusive(exclusive);
}

// Fifteen significant digits in the shortest form, so 0.1 gives "0.1" and 1234567.5 gives
// "1234567.5"; used only for snapshot text, where equal values must give equal strings.
QString floatText(double v) { return QString::number(v, 'g', 15); }

} // namespace

// Builds the step's widget tree: pnlGlowny holds pnlZawartosc, split into a left column with the
// method name and a right column holding a header with the step name above a scroll area whose
// content widget carries the question panels.
TwzfmKreatorKrok::TwzfmKreatorKrok()
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    pnlGlowny = new QFrame(this);
    pnlGlowny->setObjectName(QStringLiteral("pnlGlowny"));
    frame->addWidget(pnlGlowny);
    auto* main = new QVBoxLayout(pnlGlowny);
    main->setContentsMargins(0, 0, 0, 0);
    pnlZawartosc = new QFrame(pnlGlowny);
    pnlZawartosc->setObjectName(QStringLiteral("pnlZawartosc"));
    main->addWidget(pnlZawartosc);
    auto* columns = new QHBoxLayout(pnlZawartosc);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    pnlZawartoscLeft = new QFrame(pnlZawartosc);
    pnlZawartoscLeft->setObjectName(QStringLiteral("pnlZawartoscLeft"));
    lblNazwaMetody = new QLabel(pnlZawartoscLeft);
    lblNazwaMetody->setObjectName(QStringLiteral("lblNazwaMetody"));
    lblNazwaMetody->setWordWrap(true);
    lblNazwaMetody->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblNazwaMetody->setStyleSheet(QStringLiteral("color:#3782BF;font:bold 13px Tahoma;padding:14px 10px"));
    auto* left = new QVBoxLayout(pnlZawartoscLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(lblNazwaMetody);
    left->addStretch(1);
    pnlZawartoscRight = new QFrame(pnlZawartosc);
    pnlZawartoscRight->setObjectName(QStringLiteral("pnlZawartoscRight"));
    columns->addWidget(pnlZawartoscLeft);
    columns->addWidget(pnlZawartoscRight, 1);
    auto* right = new QVBoxLayout(pnlZawartoscRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    pnlZawartoscNaglowek = new QFrame(pnlZawartoscRight);
    pnlZawartoscNaglowek->setObjectName(QStringLiteral("pnlZawartoscNaglowek"));
    // The header keeps 44 pixels whatever the step's height; the scroll area below takes the rest
    // through its stretch of 1.
    pnlZawartoscNaglowek->setFixedHeight(44);
    lblNazwaKroku = new QLabel(pnlZawartoscNaglowek);
    lblNazwaKroku->setObjectName(QStringLiteral("lblNazwaKroku"));
    lblNazwaKroku->setStyleSheet(QStringLiteral("color:#132852;font:bold 17px Tahoma"));
    auto* header = new QHBoxLayout(pnlZawartoscNaglowek);
    header->setContentsMargins(10, 8, 10, 4);
    header->addWidget(lblNazwaKroku);
    right->addWidget(pnlZawartoscNaglowek);
    scrollZawartosc = new QScrollArea(pnlZawartoscRight);
    scrollZawartosc->setObjectName(QStringLiteral("scrollZawartosc"));
    scrollZawartosc->setFrameShape(QFrame::NoFrame);
    scrollZawartosc->setWidgetResizable(true);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("scrollZawartoscWnetrze"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(10, 4, 10, 10);
    m_contentLayout->setSpacing(6);
    // The content layout starts with just this stretch, which takes the spare height so that items
    // ahead of it stay packed at the top.
    m_contentLayout->addStretch(1);
    scrollZawartosc->setWidget(m_content);
    // The questions lie on the step's own background.
    scrollZawartosc->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    right->addWidget(scrollZawartosc, 1);
    // Together with setAutoFillBackground(true) above, this colour is painted behind the whole
    // step and shows through the viewport and content widget, which do not fill their own
    // backgrounds.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE9, 0xF2, 0xF9));
    setPalette(pal);
    // pnlGlowny's resizes set the left column's width in eventFilter.
    pnlGlowny->installEventFilter(this);
    // Wheel events on the viewport are taken over in eventFilter.
    scrollZawartosc->viewport()->installEventFilter(this);
}

TwzfmKreatorKrok::~TwzfmKreatorKrok() = default;

// Must run before the step is used: Node, ShowStep, ClearCardsBeforeRemoval and the drop-down
// handlers dereference Data, List or Host through the pointers set here.
void TwzfmKreatorKrok::CreateForWizard(TfrmKreator& host)
{
    Host = &host;
    Data = &host.Data();
    List = &host.Steps();
    // An empty object name is derived from the class name by dropping its first character, so a
    // class named TfmKreatorKrok_Foo gives "fmKreatorKrok_Foo".
    if (objectName().isEmpty())
        setObjectName(UnqualifiedClassName(metaObject()->className()).mid(1));
    // The method is masked to its low seven bits and then taken modulo the table size, so any
    // value picks an entry: 130 becomes 2, which in a table of five names is index 2. The table
    // must not be empty.
    lblNazwaMetody->setText(FillMethodNames[(std::size_t(Data->GetMethod()) & 0x7F) % FillMethodNames.size()]);
}

QString TwzfmKreatorKrok::GetStepKey() const
{
    // The node for a step is looked up by this key, so the same frame for another form kind,
    // person or card gets a node of its own: frame "fmKreatorKrok_Foo", kind 2, person 1, card 0
    // gives "fmKreatorKrok_Foo_2_1_0".
    return FrameName() + u'_' + QString::number(FormKind) + u'_' + QString::number(Person) + u'_'
           + QString::number(CardNumber);
}

QString TwzfmKreatorKrok::GetShortName() const { return FrameName().mid(FramePrefix.size()); }

// -1 until CreateForWizard has set the list.
int TwzfmKreatorKrok::IndexInList() const { return List ? List->IndexOfStep(this) : -1; }

std::uint8_t TwzfmKreatorKrok::SetFlags(std::uint8_t set, std::uint8_t clear)
{
    // Bits are set before clearing, so a bit named in both ends up cleared: flags 0001, set 0110,
    // clear 0010 give 0101.
    StepFlags = std::uint8_t((StepFlags | set) & ~clear);
    return StepFlags;
}

// Every read and write of the step's data goes through this key lookup, so FormKind, Person and
// CardNumber must be settled before the controls are loaded or saved.
TKreatorDaneNode* TwzfmKreatorKrok::Node() const { return Data->GetStepNode(GetStepKey()); }

// ---------------------------------------------------------------- showing

void TwzfmKreatorKrok::ShowStep()
{
    // Entry 0 is never read: only modes 1 to 3 set a prefixed caption, and any other mode leaves
    // the label as it was.
    static const char* const prefixes[] = {nullptr, "KREATOR - ", "AKTYWNE DEKLARACJE - ", "DLA FIRM - "};
    const int mode = Host ? int(Host->GetMode()) : 0;
    if (mode >= 1 && mode <= 3)
        lblNazwaKroku->setText(QString::fromUtf8(prefixes[mode]) + GetStepCaption());
    // Controls are prepared and panels put in order before the text guards are installed over the
    // scroll area's content.
    PrepareControls();
    ArrangePanels();
    if (Host)
        GuardTextEntries(scrollZawartosc, Host->Services().Messages);
    if (HasFlag(sfNew)) {
        // Defaults are applied only to a new step and not while the host is loading; sfNew is
        // cleared either way, so a step first shown during loading never gets them later.
        if (!Host || !Host->Loading)
            SetDefaults();
        SetFlags(0, sfNew);
    }
    // Pushes the shown values into the forms and recalculates once, whether or not defaults were
    // set.
    ValueChanged(nullptr);
}

void TwzfmKreatorKrok::PrepareControls()
{
    // Combos whose drop-down window has not been attached yet are passed over inside
    // UpdateFloatComboReadOnly.
    for (TTorvanComboFloat* combo : findChildren<TTorvanComboFloat*>())
        UpdateFloatComboReadOnly(combo);
}

void TwzfmKreatorKrok::TransferAndRecalculate()
{
    // The transfer comes first so that the recalculation sees this step's current values; without
    // a host only the transfer happens.
    TransferToForms();
    if (Host)
        Host->RecalculateAll();
}

void TwzfmKreatorKrok::ValueChanged(QObject* sender)
{
    Q_UNUSED(sender);
    // Run from the controls' signals: a text the forms cannot keep is told,
    // and the step stays as it is.
    try {
        // Only the text error is caught and shown; any other exception still leaves this method.
        TransferAndRecalculate();
    } catch (const zen::xml::XmlTextError& e) {
        if (Host)
            Host->Services().Messages.ShowInformation(e.message(), 1);
    }
}

bool TwzfmKreatorKrok::TextsCanBeKept()
{
    const TTextEntryFault fault = FindTextEntryFault(scrollZawartosc);
    // The fault object tests false when every text can be kept.
    if (!fault)
        return true;
    if (Host)
        Host->Services().Messages.ShowInformation(fault.message, 1);
    // Focus is moved only to a field that is visible; either way false is returned so that the
    // caller stays on the step.
    if (fault.field->isVisible())
        fault.field->setFocus();
    return false;
}

void TwzfmKreatorKrok::LoadFromData() { LoadControls(scrollZawartosc); }

void TwzfmKreatorKrok::SaveToData()
{
    QString state;
    // The six low flag bits are written as characters, bit 0 first: flags 000101 give "101000".
    // Higher bits are not stored.
    for (int bit = 0; bit < 6; ++bit)
        state += (StepFlags & (1u << bit)) ? u'1' : u'0';
    Node()->SetAttribute(QStringLiteral("Stan"), state);
    // The flag text is written before the controls' values, into the same node.
    SaveControls(scrollZawartosc);
}

void TwzfmKreatorKrok::ClearCardsBeforeRemoval()
{
    // When this step is of one of these classes, every step in the list of that same class, this
    // one included, clears its card from the forms; the first class that matches ends the search,
    // and steps of any other class do nothing.
    static const char* const rowKeepers[] = {"TfmKreatorKrok_InfODzieciach", "TfmKreatorKrok_DaneObdarowanych",
                                             "TfmKreatorKrok_DaneDotyczaceSpolek",
                                             "TfmKreatorKrok_DaneDotyczaceDzialalnGosp",
                                             "TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych",
                                             "TfmKreatorKrok_DaneDotyczaceDzialowSpolek"};
    for (const char* name : rowKeepers) {
        const QString className = QString::fromLatin1(name);
        if (!StepIsOfClass(this, className))
            continue;
        for (TwzfmKreatorKrok* step : List->Steps())
            if (StepIsOfClass(step, className))
                step->ClearCardFromForms();
        return;
    }
}

void TwzfmKreatorKrok::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // A disabled content area gets no focus moved into it.
    if (scrollZawartosc->isEnabled())
        FocusFirstField();
}

// ---------------------------------------------------------------- binding

void TwzfmKreatorKrok::LoadControls(QWidget* container)
{
    // Each control is bound by its object name, which is the key of its value in the step's node;
    // containers are walked depth first in child order.
    TKreatorDaneNode* node = Node();
    for (QWidget* w : childWidgets(container)) {
        const QString name = w->objectName();
        // A combo that would also pass the container test is bound as a single value, not walked
        // into.
        if (isBindingContainer(w) && !qobject_cast<TTorvanCombo*>(w)) {
            LoadControls(w);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(node->GetString(name));
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setPlainText(node->GetString(name));
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setPlainText(node->GetString(name));
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            setRadio(r, node->GetBool(name));
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setChecked(node->GetBool(name));
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
            d->setValue(node->GetFloat(name));
        } else if (auto* i = qobject_cast<QSpinBox*>(w)) {
            i->setValue(node->GetInt(name));
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            const QString text = node->GetString(name);
            // A fixed list looks the text up; findText returns -1 for a text it does not hold,
            // which leaves nothing selected.
            if (cb->isEditable())
                cb->setEditText(text);
            else
                cb->setCurrentIndex(cb->findText(text));
        } else if (auto* f = qobject_cast<TTorvanComboFloat*>(w)) {
            // The amount combos keep two values under two keys: the name, and the name with
            // "Restr" appended.
            f->SetValue(node->GetFloat(name));
            f->SetRestrictedValue(node->GetFloat(name + QStringLiteral("Restr")));
        } else if (auto* n = qobject_cast<TTorvanComboInteger*>(w)) {
            n->SetValue(node->GetInt(name));
            n->SetRestrictedValue(node->GetInt(name + QStringLiteral("Restr")));
        } else if (auto* s = qobject_cast<TTorvanComboString*>(w)) {
            s->SetValue(node->GetString(name));
        } else {
            // Everything not matched above goes to LoadCustomControl, labels and buttons included.
            LoadCustomControl(w);
        }
    }
}

void TwzfmKreatorKrok::SaveControls(QWidget* container)
{
    TKreatorDaneNode* node = Node();
    // A text the set cannot keep is not stored: the node keeps the text it
    // had and the field keeps what the user typed, until TextsCanBeKept has
    // them mended (every way on from the step asks it first).
    const auto setText = [node](const QString& name, const QString& text) {
        // CheckText returns a fault that tests false for a text that can be kept, so only such
        // texts are written.
        if (!zen::xml::CheckText(text))
            node->SetString(name, text);
    };
    for (QWidget* w : childWidgets(container)) {
        const QString name = w->objectName();
        // Walks the same tree in the same order as LoadControls, so each name is written to the
        // key it is read from.
        if (isBindingContainer(w) && !qobject_cast<TTorvanCombo*>(w)) {
            SaveControls(w);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            setText(name, e->text());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            setText(name, m->toPlainText());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            setText(name, t->toPlainText());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            node->SetBool(name, r->isChecked());
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            node->SetBool(name, c->isChecked());
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
            node->SetFloat(name, d->value());
        } else if (auto* i = qobject_cast<QSpinBox*>(w)) {
            node->SetInt(name, i->value());
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            setText(name, cb->currentText());
        } else if (auto* f = qobject_cast<TTorvanComboFloat*>(w)) {
            // The value and the restricted value go under the same two keys LoadControls reads: a
            // combo named "Kwota" uses "Kwota" and "KwotaRestr".
            node->SetFloat(name, f->Value());
            node->SetFloat(name + QStringLiteral("Restr"), f->RestrictedValue());
        } else if (auto* n = qobject_cast<TTorvanComboInteger*>(w)) {
            node->SetInt(name, n->Value());
            node->SetInt(name + QStringLiteral("Restr"), n->RestrictedValue());
        } else if (auto* s = qobject_cast<TTorvanComboString*>(w)) {
            setText(name, s->Value());
        } else {
            // Every other widget goes to SaveCustomControl.
            SaveCustomControl(w);
        }
    }
}

namespace {

// Adds each control's shown value as text, with no separators, in the order of the widget tree;
// only the listed types add text, and others, such as the integer combos, add nothing.
void appendSnapshot(QWidget* container, QString& out)
{
    for (QWidget* w : childWidgets(container)) {
        if (auto* c = qobject_cast<QCheckBox*>(w))
            out += c->isChecked() ? u'1' : u'0';
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            out += r->isChecked() ? u'1' : u'0';
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            out += e->text();
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            out += floatText(d->value());
        else if (auto* i = qobject_cast<QSpinBox*>(w))
            out += QString::number(i->value());
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            out += cb->currentText();
        else if (auto* f = qobject_cast<TTorvanComboFloat*>(w))
            out += floatText(f->Value());
        else if (auto* s = qobject_cast<TTorvanComboString*>(w))
            out += s->Value();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            out += m->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            out += t->toPlainText();
        // Tested apart from the value chain, so a container adds its children's values right after
        // its own place in the order.
        if (isSnapshotContainer(w))
            appendSnapshot(w, out);
    }
}

} // namespace

QString TwzfmKreatorKrok::BuildSnapshot() const
{
    QString out;
    // Starts at the scroll area, so the header and the method name stay out of the comparison.
    appendSnapshot(scrollZawartosc, out);
    return out;
}

void TwzfmKreatorKrok::TakeSnapshot() { Snapshot = BuildSnapshot(); }

bool TwzfmKreatorKrok::HasChanged()
{
    // The snapshot is not refreshed here, so once something differs every later call returns true
    // and marks the set modified again until TakeSnapshot is called.
    if (BuildSnapshot() == Snapshot)
        return false;
    if (Host)
        Host->Owner().SetDeclarationSetModified();
    return true;
}

// ---------------------------------------------------------------- layout

void TwzfmKreatorKrok::pnlGlownyResize()
{
    // Left to the layout: a content column narrower than 760 pixels gets no
    // margin at all.
    pnlZawartoscLeft->setFixedWidth(std::max(0, (pnlZawartosc->width() - 760) / 2));
}

// Takes the visible plain panels that sit in the content layout, sorts them by their TabOrder
// property and puts them back into the same layout slots in the new order, so every other item
// keeps its slot.
void TwzfmKreatorKrok::ArrangePanels()
{
    struct Panel {
        int tabOrder;
        int child;
        QWidget* widget;
    };
    // The panels are children of the content widget, reached through the scroll area.
    const QList<QWidget*> children = childWidgets(scrollZawartosc);
    std::vector<Panel> panels;
    std::vector<int> places;
    for (int k = 0; k < children.size(); ++k) {
        QWidget* w = children[k];
        const QMetaObject* m = w->metaObject();
        const bool panel = m == &QFrame::staticMetaObject || m == &QWidget::staticMetaObject;
        const int slot = m_contentLayout->indexOf(w);
        // Hidden panels keep their places and are not reordered.
        if (!panel || w->isHidden() || slot < 0)
            continue;
        const QVariant order = w->property("TabOrder");
        // A panel with no TabOrder property uses its child index instead, so it can tie with a
        // numbered panel; ties go to the lower child index.
        panels.push_back({order.isValid() ? order.toInt() : k, k, w});
        places.push_back(slot);
    }
    std::stable_sort(panels.begin(), panels.end(), [](const Panel& a, const Panel& b) {
        return a.tabOrder != b.tabOrder ? a.tabOrder < b.tabOrder : a.child < b.child;
    });
    // The slots must be ascending: panels A at 0 and B at 2 with item X at 1 and TabOrders 5 and 1
    // are removed to leave [X, stretch], then B goes in at 0 and A at 2, giving [B, X, A,
    // stretch].
    std::sort(places.begin(), places.end());
    for (const Panel& p : panels)
        m_contentLayout->removeWidget(p.widget);
    for (std::size_t n = 0; n < panels.size(); ++n)
        m_contentLayout->insertWidget(places[n], panels[n].widget);
}

bool TwzfmKreatorKrok::eventFilter(QObject* watched, QEvent* e)
{
    // The resize is not consumed and goes on to the base filter.
    if (watched == pnlGlowny && e->type() == QEvent::Resize)
        pnlGlownyResize();
    if (watched == scrollZawartosc->viewport() && e->type() == QEvent::Wheel) {
        // One line per notch of the wheel.
        QScrollBar* bar = scrollZawartosc->verticalScrollBar();
        // Every wheel event moves exactly one single step, whatever its delta: down for a negative
        // vertical delta, otherwise up.
        bar->setValue(bar->value() + (static_cast<QWheelEvent*>(e)->angleDelta().y() < 0 ? 1 : -1) * bar->singleStep());
        // Consumed, so the scroll area's own wheel scrolling does not run as well.
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

// ---------------------------------------------------------------- wiring

void TwzfmKreatorKrok::WireControls()
{
    for (TTorvanComboFloat* combo : findChildren<TTorvanComboFloat*>()) {
        // Each combo's callbacks are bound to this step, and the step answers for every combo
        // found below it.
        combo->OnDropDown = [this](TTorvanCombo* c) { FloatComboDropDown(static_cast<TTorvanComboFloat*>(c)); };
        combo->OnCloseUp = [this](TTorvanCombo* c) { FloatComboClosed(static_cast<TTorvanComboFloat*>(c)); };
        // A restriction check on a combo is handled as a value change: transfer and recalculation,
        // with a text error shown.
        combo->OnCheckRestrictions = [this](TTorvanCombo* c) { ValueChanged(c); };
    }
    for (TTorvanComboInteger* combo : findChildren<TTorvanComboInteger*>()) {
        combo->OnDropDown = [this](TTorvanCombo* c) { IntComboDropDown(static_cast<TTorvanComboInteger*>(c)); };
        combo->OnCloseUp = [this](TTorvanCombo* c) { IntComboClosed(static_cast<TTorvanComboInteger*>(c)); };
        combo->OnCheckRestrictions = [this](TTorvanCombo* c) { ValueChanged(c); };
    }
    // Buttons are recognised by this short name followed by a marker somewhere in their object
    // name.
    const QString s = GetShortName();
    // Partner buttons are shown only when a host is present and its options ask for them.
    const bool partner = Host && Host->Services().Options.czyInformacjeKalmora;
    // The small picture buttons get their pictures from the template window
    // by the marker in their name, the first marker found deciding; the
    // paragraph and link buttons also their click. A button with a worded
    // caption of its own keeps it; any other takes the marker's sign as its
    // text (what is read out for it) and shows the pictures.
    const auto look = [](TTorvanButton* b, const QString& sign, TWizardSign picture, bool hand) {
        // The list includes the empty text, so a button with no text or with just a bare sign
        // takes the marker's sign and pictures, while one captioned "Read more" keeps its caption
        // and gets no pictures.
        static const QStringList signs = { QString(), QStringLiteral("§"), QStringLiteral("www"), QStringLiteral("i"),
                                           QStringLiteral("!"), QStringLiteral("?") };
        if (signs.contains(b->text())) {
            b->setText(sign);
            const TWizardSignPictures pictures = WizardSignPictures(picture);
            b->SetPictures(pictures.Off, pictures.On);
        }
        // A hand cursor is set only on buttons that act on a click.
        b->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    };
    for (TTorvanButton* b : findChildren<TTorvanButton*>()) {
        const QString name = b->objectName();
        // Markers are tested in this order, par, link, the pictures, partner, and the first that
        // matches decides the button's kind.
        if (name.contains(s + QStringLiteral("_par_"))) {
            look(b, QStringLiteral("§"), TWizardSign::Paragraf, true);
            connect(b, &QPushButton::clicked, this, [this, b] { TarnekButtonParagrafImageClick(b); });
        } else if (name.contains(s + QStringLiteral("_link_"))) {
            look(b, QStringLiteral("www"), TWizardSign::Link, true);
            // A link to a page of the maker's site names its path; the hint
            // holds the whole address (none without the service address).
            const QVariant path = b->property("makerPath");
            // An existing hint is kept; a link with no path property gets no hint from here.
            if (path.isValid() && b->toolTip().isEmpty() && Host) {
                const QUrl address = Host->Services().Maker.Address(path.toString());
                // An invalid address leaves the hint empty.
                b->setToolTip(address.isValid() ? address.toString() : QString());
            }
            connect(b, &QPushButton::clicked, this, [this, b] { TarnekButtonLinkImageClick(b); });
        } else if (name.contains(s + QStringLiteral("_imgwykrzyknik_")) || name.contains(s + QStringLiteral("_imgpytanie_"))
                   || name.contains(s + QStringLiteral("_imginfo_"))) {
            const bool exclamation = name.contains(s + QStringLiteral("_imgwykrzyknik_"));
            const bool question = !exclamation && name.contains(s + QStringLiteral("_imgpytanie_"));
            // When a name carries more than one picture marker, exclamation wins over question,
            // and question over info.
            const QString sign = exclamation ? QStringLiteral("!") : question ? QStringLiteral("?") : QStringLiteral("i");
            // A picture that names a help topic opens it.
            const QString topic = b->property("helpTopic").toString();
            look(b, sign, exclamation ? TWizardSign::Wykrzyknik : question ? TWizardSign::Pytanie : TWizardSign::Info,
                 !topic.isEmpty());
            // Without a topic the picture is only shown and reacts to no click.
            if (!topic.isEmpty())
                connect(b, &QPushButton::clicked, this, [this, topic] {
                    if (Host)
                        Host->Services().ShowHelp(topic);
                });
        } else if (name.contains(s + QStringLiteral("_kalmora_"))) {
            // Shown or hidden whatever its caption; with no path property it stays without a click
            // action.
            b->setVisible(partner);
            // The partner portal's page, kept with the maker's pages.
            const QVariant path = b->property("makerPath");
            if (path.isValid())
                connect(b, &QPushButton::clicked, this, [this, path] {
                    if (Host)
                        Host->Services().OpenMakerPage(path.toString());
                });
        }
    }
}

void TwzfmKreatorKrok::TarnekButtonParagrafImageClick(QWidget* sender)
{
    // The prefix here begins with "kre_", which WireControls does not require, so a "_par_" button
    // whose name lacks it is wired but does nothing when clicked.
    const QString prefix = QStringLiteral("kre_") + GetShortName() + QStringLiteral("_par_");
    const QString name = sender->objectName();
    if (!Host || !name.contains(prefix))
        return;
    // The topic is the rest of the name from the prefix's length and runs up to any "_numer_"
    // suffix: "kre_Foo_par_T12_numer_2" opens topic "T12".
    QString topic = name.mid(prefix.size());
    const qsizetype numbered = topic.indexOf(QStringLiteral("_numer_"));
    if (numbered >= 0)
        topic = topic.left(numbered);
    Host->Services().ShowHelp(topic);
}

void TwzfmKreatorKrok::TarnekButtonLinkImageClick(QWidget* sender)
{
    // The hint is opened as the link, whether set on the button or filled in by WireControls from
    // its path.
    if (Host && sender->objectName().contains(QStringLiteral("kre_") + GetShortName() + QStringLiteral("_link_")))
        Host->Owner().OpenInfoLink(sender->toolTip());
}

// ---------------------------------------------------------------- amount combos

void TwzfmKreatorKrok::FloatComboDropDown(TTorvanComboFloat* combo)
{
    // Current values go to the forms and are recalculated before the window opens.
    ValueChanged(combo);
    // Kept so that a cancelled window can put the value back in FloatComboClosed.
    SavedFloatValue = combo->Value();
    // One window serves every float combo; it is pointed at this combo each time it drops down.
    TfrmDropDownFloat& window = Host->Owner().SharedFloatDropDown();
    combo->SetDropDownForm(&window);
    window.SetDecimalPlaces(combo->DecimalPlaces());
    window.SetDropDownCombo(combo);
    // Must follow SetDropDownForm, since the parts are loaded through the combo's window.
    LoadFloatComboComponents(combo);
    // Paired with EndPlainPaint in FloatComboClosed.
    combo->BeginPlainPaint();
}

void TwzfmKreatorKrok::FloatComboClosed(TTorvanComboFloat* combo)
{
    if (TwzForma* window = combo->DropDownForm()) {
        // Only a confirmed window writes its parts; any other result restores the value saved when
        // it opened.
        if (window->ModalResult() == mrOk)
            SaveFloatComboComponents(combo);
        else
            combo->SetValue(SavedFloatValue);
    }
    combo->EndPlainPaint();
    combo->update();
}

void TwzfmKreatorKrok::LoadFloatComboComponents(TTorvanComboFloat* combo)
{
    auto* window = qobject_cast<TfrmDropDownFloat*>(combo->DropDownForm());
    if (!window)
        return;
    TfrmDropDownFloatItems& items = window->Items();
    items.Clear();
    items.SetDecimalPlaces(combo->DecimalPlaces());
    TKreatorDaneNode* node = Node();
    const QString name = combo->objectName();
    // Reads numbered pairs until one has a zero amount and an empty text: parts 100 "a", 0 "b" and
    // then an empty pair load two rows. SaveFloatComboComponents drops such rows, so no stored
    // pair ends the reading early.
    for (int i = 0;; ++i) {
        const double amount = node->GetComponentFloat(name, QStringLiteral("SKL_F_%1").arg(i));
        const QString text = node->GetComponentString(name, QStringLiteral("SKL_S_%1").arg(i));
        if (amount == 0 && text.isEmpty())
            break;
        items.AddItem(amount, text);
    }
}

void TwzfmKreatorKrok::SaveFloatComboComponents(TTorvanComboFloat* combo)
{
    auto* window = qobject_cast<TfrmDropDownFloat*>(combo->DropDownForm());
    // An empty list of parts leaves the node and the combo's value as they were.
    if (!window || window->Items().Count() < 1)
        return;
    TfrmDropDownFloatItems& items = window->Items();
    // A description the set cannot keep (the window refuses to confirm
    // one) leaves the parts as they were.
    for (int i = 0; i < items.Count(); ++i)
        if (const zen::xml::TextFault fault = zen::xml::CheckText(items.GetItem(i)->GetDescription())) {
            // Every description is checked before anything is cleared, so one bad text leaves all
            // stored parts untouched.
            if (Host)
                Host->Services().Messages.ShowInformation(zen::xml::TextFaultMessage(fault), 1);
            return;
        }
    TKreatorDaneNode* node = Node();
    const QString name = combo->objectName();
    // Old parts are removed and the kept rows are written again numbered from 0, so a skipped row
    // leaves no gap that would stop LoadFloatComboComponents.
    node->ClearComponents(name);
    int written = 0;
    for (int i = 0; i < items.Count(); ++i) {
        const TfrmDropDownFloatItem* row = items.GetItem(i);
        // A row with a zero amount and a blank description, spaces included, is not stored.
        if (row->GetAmount() == 0 && row->GetDescription().trimmed().isEmpty())
            continue;
        node->SetComponentFloat(name, QStringLiteral("SKL_F_%1").arg(written), row->GetAmount());
        node->SetComponentString(name, QStringLiteral("SKL_S_%1").arg(written), row->GetDescription());
        ++written;
    }
    // The combo's value becomes the sum of the rows, and is stored under its name too: rows 100
    // and 23.5 give 123.5.
    combo->SetValue(items.Sum());
    node->SetFloat(name, combo->Value());
    UpdateFloatComboReadOnly(combo);
}

void TwzfmKreatorKrok::UpdateFloatComboReadOnly(TTorvanComboFloat* combo)
{
    auto* window = qobject_cast<TfrmDropDownFloat*>(combo->DropDownForm());
    if (!window)
        return;
    int amounts = 0;
    for (int i = 0; i < window->Items().Count(); ++i)
        if (window->Items().GetItem(i)->GetAmount() != 0)
            ++amounts;
    // Two or more non-zero amounts make the shown value a sum, so typing over it is shut off:
    // amounts 50, 0 and 20 count 2. With one or none the value can be typed again.
    combo->SetEditReadOnly(amounts >= 2);
    combo->SetAdditionalShow(amounts >= 2);
}

void TwzfmKreatorKrok::IntComboDropDown(TTorvanComboInteger* combo)
{
    SavedIntValue = combo->Value();
    // One shared window serves every integer combo; as with the float combos, the host is
    // dereferenced without a check.
    TfrmDropDownInteger& window = Host->Owner().SharedIntegerDropDown();
    combo->SetDropDownForm(&window);
    // The limit field shows the restricted value only where it differs from the value, and
    // otherwise 0: value 5 with restriction 3 shows 3, both 5 shows 0.
    window.edtOgraniczenie->setValue(combo->RestrictedValue() != combo->Value() ? combo->RestrictedValue() : 0);
    window.SetDropDownCombo(combo);
    // Loaded after SetDropDownForm, since the parts are loaded through the combo's window.
    LoadIntComboComponents(combo);
}

void TwzfmKreatorKrok::IntComboClosed(TTorvanComboInteger* combo)
{
    // A confirmed window writes its parts; any other result restores the value saved when it
    // opened.
    if (TwzForma* window = combo->DropDownForm()) {
        if (window->ModalResult() == mrOk)
            SaveIntComboComponents(combo);
        else
            combo->SetValue(SavedIntValue);
    }
    combo->update();
}

void TwzfmKreatorKrok::LoadIntComboComponents(TTorvanComboInteger* combo)
{
    auto* window = qobject_cast<TfrmDropDownInteger*>(combo->DropDownForm());
    if (!window)
        return;
    TfrmDropDownIntegerItems& items = window->Items();
    items.Clear();
    TKreatorDaneNode* node = Node();
    const QString name = combo->objectName();
    // The same numbered keys as the float parts, read until a pair with zero and an empty text.
    for (int i = 0;; ++i) {
        const int amount = node->GetComponentInt(name, QStringLiteral("SKL_F_%1").arg(i));
        const QString text = node->GetComponentString(name, QStringLiteral("SKL_S_%1").arg(i));
        if (amount == 0 && text.isEmpty())
            break;
        items.AddItem(amount, text);
    }
}

void TwzfmKreatorKrok::SaveIntComboComponents(TTorvanComboInteger* combo)
{
    auto* window = qobject_cast<TfrmDropDownInteger*>(combo->DropDownForm());
    // An empty list of parts leaves the node and the combo's value as they were.
    if (!window || window->Items().Count() < 1)
        return;
    TfrmDropDownIntegerItems& items = window->Items();
    TKreatorDaneNode* node = Node();
    const QString name = combo->objectName();
    // Rewritten from 0, skipping rows with a zero value and a blank description.
    node->ClearComponents(name);
    int written = 0;
    for (int i = 0; i < items.Count(); ++i) {
        const TfrmDropDownIntegerItem* row = items.GetItem(i);
        if (row->GetValue() == 0 && row->GetDescription().trimmed().isEmpty())
            continue;
        node->SetComponentInt(name, QStringLiteral("SKL_F_%1").arg(written), row->GetValue());
        node->SetComponentString(name, QStringLiteral("SKL_S_%1").arg(written), row->GetDescription());
        ++written;
    }
    // The value becomes the sum of the rows and is also stored under the combo's name.
    combo->SetValue(items.Sum());
    node->SetInt(name, combo->Value());
    UpdateIntComboReadOnly(combo);
}

void TwzfmKreatorKrok::UpdateIntComboReadOnly(TTorvanComboInteger* combo)
{
    auto* window = qobject_cast<TfrmDropDownInteger*>(combo->DropDownForm());
    if (!window)
        return;
    int amounts = 0;
    for (int i = 0; i < window->Items().Count(); ++i)
        if (window->Items().GetItem(i)->GetValue() != 0)
            ++amounts;
    // Two or more non-zero values make the edit read-only and show the extra display, as for the
    // float combos.
    combo->SetEditReadOnly(amounts >= 2);
    combo->SetAdditionalShow(amounts >= 2);
}
