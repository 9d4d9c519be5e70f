/*
 * Builds the 1% window and keeps its KRS combo, goal field, name row and consent box consistent
 * with each other. The constructor fills them from the open set's stored choice or, without one,
 * from the installation's options. KrsExit runs when the user leaves the combo or presses
 * ZATWIERDŹ: it checks the number against the organisation dictionary, then calls RefreshName and
 * ApplyConsentCaption. RefreshName shows the organisation's name and reapplies ApplyGoalRules and
 * LayoutGoalPhrase, so every accepted number also resets the goal field. m_krsAtEntry holds the
 * number restored when a typed one is refused; it is set at construction, on the user's focus-in
 * and after each accepted change.
 */
#include "frm1procentShow_U.h"

#include "HouseLook_U.h"
#include "KreatorDane_U.h"
#include "OppSlownik_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "frmKomunikatZmianaKRSShow_U.h"
#include "frmOPPBrow_U.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The fields' standard width.
constexpr int FieldWidth = 505;

// Every row's caption has the same fixed width, so the fields after the captions start in one
// column.
QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFixedWidth(110);
    return l;
}

} // namespace

Tfrm1procentShow::Tfrm1procentShow(TProgramServices& services, TKreatorDaneNode* set, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("frm1procentShow"));
    QFrame* content = nullptr;
    QFrame* buttons = nullptr;
    // Fills content and buttons, the parents of everything below, and returns the layout of the
    // button bar.
    QHBoxLayout* bar = BuildContentFrame(QStringLiteral("Przekaż 1% podatku"), content, buttons);
    resize(700, 300 + 26);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 10);
    column->setSpacing(10);
    labNaglowek = new QLabel(QStringLiteral("Wybierz Organizację, której chcesz przekazać swój 1%:"), content);
    labNaglowek->setObjectName(QStringLiteral("labNaglowek"));
    QFont bold = labNaglowek->font();
    bold.setBold(true);
    labNaglowek->setFont(bold);
    column->addWidget(labNaglowek);

    auto* krsRow = new QHBoxLayout;
    krsRow->addWidget(caption(content, QStringLiteral("Organizacja:")));
    frm1procentShow_organizacja = new TTorvanComboString(content);
    frm1procentShow_organizacja->setObjectName(QStringLiteral("frm1procentShow_organizacja"));
    frm1procentShow_organizacja->setFixedSize(200, 24);
    // The filter lets eventFilter see the line edit's focus-in and record m_krsAtEntry there.
    frm1procentShow_organizacja->LineEdit()->installEventFilter(this);
    // Leaving the combo runs the same checks as confirming the window.
    frm1procentShow_organizacja->OnExitControl = [this](TTorvanCombo*) { KrsExit(); };
    krsRow->addWidget(frm1procentShow_organizacja);
    krsRow->addStretch(1);
    column->addLayout(krsRow);

    auto* goalRow = new QHBoxLayout;
    goalRow->addWidget(caption(content, QStringLiteral("Cel szczegółowy:")));
    labCelFraza = new QLabel(content);
    labCelFraza->setObjectName(QStringLiteral("labCelFraza"));
    // Hidden until LayoutGoalPhrase finds the installation's own KRS together with a non-empty
    // phrase.
    labCelFraza->hide();
    goalRow->addWidget(labCelFraza);
    frm1procentShow_cel = new QLineEdit(content);
    frm1procentShow_cel->setObjectName(QStringLiteral("frm1procentShow_cel"));
    frm1procentShow_cel->setFixedWidth(FieldWidth);
    goalRow->addWidget(frm1procentShow_cel);
    goalRow->addStretch(1);
    column->addLayout(goalRow);

    frm1procentShow_pan_nazwa_organizacji = new QFrame(content);
    frm1procentShow_pan_nazwa_organizacji->setObjectName(QStringLiteral("frm1procentShow_pan_nazwa_organizacji"));
    auto* nameRow = new QHBoxLayout(frm1procentShow_pan_nazwa_organizacji);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(caption(frm1procentShow_pan_nazwa_organizacji, QStringLiteral("Nazwa organizacji:")), 0, Qt::AlignTop);
    lblfrm1procentShow_nazwa_organizacji = new QLabel(frm1procentShow_pan_nazwa_organizacji);
    lblfrm1procentShow_nazwa_organizacji->setObjectName(QStringLiteral("lblfrm1procentShow_nazwa_organizacji"));
    lblfrm1procentShow_nazwa_organizacji->setFixedWidth(500);
    lblfrm1procentShow_nazwa_organizacji->setWordWrap(true);
    nameRow->addWidget(lblfrm1procentShow_nazwa_organizacji);
    nameRow->addStretch(1);
    column->addWidget(frm1procentShow_pan_nazwa_organizacji);

    // Starts with the general caption; ApplyConsentCaption switches it for the KRS values
    // IsValkorKrs accepts.
    frm1procentShow_zgoda = new QCheckBox(ConsentCaption, content);
    frm1procentShow_zgoda->setObjectName(QStringLiteral("frm1procentShow_zgoda"));
    column->addWidget(frm1procentShow_zgoda);
    column->addStretch(1);

    bar->setSpacing(8);
    btnZatwierdz = new TTorvanButton(QStringLiteral("ZATWIERDŹ"), buttons);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setFixedSize(112, 23);
    // Enter presses ZATWIERDŹ, whose handler runs KrsExit before closing with mrOk.
    btnZatwierdz->setDefault(true);
    btnAnuluj = new TTorvanButton(QStringLiteral("ANULUJ"), buttons);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnAnuluj->setFixedSize(112, 23);
    bar->addWidget(btnZatwierdz);
    bar->addWidget(btnAnuluj);
    bar->addStretch(1);
    connect(btnZatwierdz, &QPushButton::clicked, this, &Tfrm1procentShow::actZatwierdzExecute);
    // Cancelling skips KrsExit, so a typed number is neither checked nor corrected.
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    // The KRS is typed; where the user keeps the organisation list himself
    // (the dictionary holds only what he added) it also drops down.
    const TOpcjeProgramu& o = m_services.Options;
    // The combo opens no list by itself and shows no button unless the editable list below is set
    // up.
    frm1procentShow_organizacja->AutoDropDown = false;
    frm1procentShow_organizacja->SetButtonVisible(false);
    // The drop-down exists only with an editable list and a database; otherwise frmOPPBrow stays
    // nullptr and the KRS can only be typed.
    if (OppListEditable(o) && m_services.Database) {
        frmOPPBrow = TwzForma::CreateDropDown<TfrmOPPBrow>(this, QString(), frm1procentShow_organizacja, m_services);
        frm1procentShow_organizacja->SetDropDownForm(frmOPPBrow);
        frm1procentShow_organizacja->SetButtonVisible(true);
        // A value computed by the combo, as after a pick from the list, refreshes the name, goal
        // and caption; this hook does not call KrsExit.
        frm1procentShow_organizacja->OnCalculateValue = [this](TTorvanCombo*) {
            RefreshName();
            ApplyConsentCaption();
        };
    }

    // The stored choice is used only when the open set has one and a node was given; otherwise the
    // options supply the KRS and consent, and the goal field starts empty.
    if (m_services.OpenSet.OnePercentStored && set) {
        const QString krs = set->GetString(QStringLiteral("procentInforValkorKRS"));
        const QString goal = set->GetString(QStringLiteral("procentInforValkorCel"));
        frm1procentShow_organizacja->SetValue(krs);
        // Another organisation's goal is restored as stored. For the installation's own KRS the
        // stored goal carries the phrase in front, which labCelFraza shows apart, so the phrase
        // and one space are cut off: with phrase "P", a stored "P abc" becomes "abc", and a goal
        // not starting with "P " stays whole. With no phrase, the own organisation's goal is not
        // restored here.
        if (krs != o.oppNrKRS) {
            frm1procentShow_cel->setText(goal);
        } else if (!o.oppCelFraza.isEmpty()) {
            const QString lead = o.oppCelFraza + u' ';
            frm1procentShow_cel->setText(goal.startsWith(lead) ? goal.mid(lead.size()) : goal);
        }
        frm1procentShow_zgoda->setChecked(set->GetBool(QStringLiteral("procentInforValkorZgoda")));
    } else {
        // A blank KRS option leaves the combo empty.
        if (!o.oppNrKRS.trimmed().isEmpty())
            frm1procentShow_organizacja->SetValue(o.oppNrKRS);
        frm1procentShow_zgoda->setChecked(o.oppCzyZgoda);
    }
    // One organisation of the installation: its number stands fixed.
    if (OppSingleFixed(o))
        frm1procentShow_organizacja->setEnabled(false);
    // The number shown now is the one restored if the user's first entry is refused.
    m_krsAtEntry = frm1procentShow_organizacja->Value();
    // RefreshName runs ApplyGoalRules, which may replace the goal just restored, for example with
    // the goal the KRS list gives.
    RefreshName();
    ApplyConsentCaption();
}

void Tfrm1procentShow::FormShow()
{
    // Goal rules and the phrase layout run again when the window is shown, after the constructor's
    // own pass.
    ApplyGoalRules();
    LayoutGoalPhrase();
}

bool Tfrm1procentShow::eventFilter(QObject* watched, QEvent* e)
{
    // The user entering the field (not the focus coming back from the
    // organisation list after a pick) marks the KRS at entry.
    if (frm1procentShow_organizacja && watched == frm1procentShow_organizacja->LineEdit() && e->type() == QEvent::FocusIn && UserFocus(static_cast<QFocusEvent*>(e)))
        m_krsAtEntry = frm1procentShow_organizacja->Value();
    return TwzForma::eventFilter(watched, e);
}

void Tfrm1procentShow::RefreshName()
{
    // The look-up uses the padded KRS; a blank number, or one the dictionary lacks, hides the name
    // row.
    const QString krs = PadKrs(frm1procentShow_organizacja->Value());
    QString name;
    if (krs.isEmpty()) {
        frm1procentShow_pan_nazwa_organizacji->hide();
    } else if (FindOppName(m_services.Database, krs, &name)) {
        lblfrm1procentShow_nazwa_organizacji->setText(name);
        frm1procentShow_pan_nazwa_organizacji->show();
    } else {
        frm1procentShow_pan_nazwa_organizacji->hide();
    }
    // The goal and phrase follow every change of the KRS shown.
    ApplyGoalRules();
    LayoutGoalPhrase();
}

void Tfrm1procentShow::ApplyGoalRules()
{
    const TOpcjeProgramu& o = m_services.Options;
    const QString krs = frm1procentShow_organizacja->Value();
    // Three cases. With a KRS list, the goal comes from the list for this KRS. With many
    // organisations and a fixed goal, the own KRS gets the fixed goal in a locked field and any
    // other KRS gets an empty, editable field. Otherwise the field is left as it is.
    if (o.oppCzyListaKRS) {
        frm1procentShow_cel->setText(o.GetKrsGoal(krs));
    } else if (o.oppRodzajKRS == QLatin1String("wiele") && o.oppRodzajCel == QLatin1String("staly")) {
        if (krs != o.oppNrKRS) {
            frm1procentShow_cel->clear();
            frm1procentShow_cel->setEnabled(true);
        } else {
            frm1procentShow_cel->setText(o.oppCel);
            frm1procentShow_cel->setEnabled(false);
        }
    }
}

void Tfrm1procentShow::LayoutGoalPhrase()
{
    const TOpcjeProgramu& o = m_services.Options;
    // Back to the standard width first, so that a KRS without the phrase gets the whole field
    // again.
    frm1procentShow_cel->setFixedWidth(FieldWidth);
    labCelFraza->clear();
    labCelFraza->hide();
    // The phrase belongs to the installation's own organisation only.
    if (o.oppCelFraza.isEmpty() || frm1procentShow_organizacja->Value() != o.oppNrKRS)
        return;
    labCelFraza->setText(o.oppCelFraza);
    labCelFraza->show();
    // The field gives up the phrase's width plus 10 px: a phrase 150 px wide leaves 505 - 150 - 10
    // = 345 px, and no phrase pushes the field below 100 px.
    frm1procentShow_cel->setFixedWidth(qMax(100, FieldWidth - labCelFraza->sizeHint().width() - 10));
}

void Tfrm1procentShow::ApplyConsentCaption()
{
    frm1procentShow_zgoda->setText(IsValkorKrs(frm1procentShow_organizacja->Value()) ? ValkorConsentCaption
                                                                                      : ConsentCaption);
}

void Tfrm1procentShow::KrsExit()
{
    const TOpcjeProgramu& o = m_services.Options;
    TMessageBox& messages = m_services.Messages;
    // An untrimmed value is tested for blankness; a non-blank one is searched in its padded form.
    const QString typed = frm1procentShow_organizacja->Value();
    if (!typed.trimmed().isEmpty()) {
        const QString padded = PadKrs(typed);
        QString name;
        // An unknown number is refused with a message, and the number held at entry comes back,
        // trimmed.
        if (!FindOppName(m_services.Database, padded, &name)) {
            messages.ShowInformation(UnknownKrsRestorePrevious, 1);
            frm1procentShow_organizacja->SetValue(m_krsAtEntry.trimmed());
        } else if (PadKrs(m_krsAtEntry) != typed) {
            if (!o.oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat.isEmpty()) {
                TfrmKomunikatZmianaKRSShow confirm(m_services.Modal, o.oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat,
                                                   this);
                confirm.ShowModal();
                if (confirm.Keep) {
                    frm1procentShow_organizacja->SetValue(padded);
                    // The change is reported only when the padded numbers differ.
                    if (padded != PadKrs(m_krsAtEntry))
                        messages.ShowInformation(OrganisationChangedTo + name, 1);
                } else {
                    frm1procentShow_organizacja->SetValue(o.oppNrKRS);
                }
                m_krsAtEntry = frm1procentShow_organizacja->Value();
            }
        } else {
            // A known number equal to the one at entry is only normalised to its padded form.
            frm1procentShow_organizacja->SetValue(padded);
            m_krsAtEntry = padded;
        }
    } else if (o.oppCzyKRSPustyNieprawidlowy) {
        messages.ShowInformation(EmptyKrsRestorePrevious, 1);
        frm1procentShow_organizacja->SetValue(m_krsAtEntry.trimmed());
    }
    RefreshName();
    ApplyConsentCaption();
}

void Tfrm1procentShow::actZatwierdzExecute()
{
    // The exit checks run first so that the main window reads a checked number; mrOk is set
    // whatever they restored.
    KrsExit();
    SetModalResult(mrOk);
}
