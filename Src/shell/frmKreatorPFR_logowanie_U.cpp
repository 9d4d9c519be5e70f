/*
 * Builds the login page of the pre-filled-return wizard: a taxpayer column and a spouse column,
 * each with identity fields, a birth date made of three editable lists, and two revenue fields
 * whose sum shows in a disabled total. ResetLoginFrame sets the starting state, picking the usable
 * fields by the return kind and calling UpdatePersonPanels, which hides the columns of unchecked
 * persons. ValidateInput checks the checked persons. StoreLoginData writes a person's identity
 * into the dialog's global node, and DownloadPfr sends it to the relay and applies the answer
 * there. Each revenue field can open a shared itemised window whose parts are kept in the global
 * node under the field's object name.
 */
#include "frmKreatorPFR_logowanie_U.h"

#include "AmountSpinBox_U.h"
#include "HouseLook_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "TaxScale_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "UslugiProducenta_U.h"
#include "Validators_U.h"
#include "WizardOwner_U.h"
#include "XmlText.h"
#include "frmDropDownFloat_U.h"
#include "frmKreatorPFR_U.h"
#include "frmKreator_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Background of an amount field that setFieldUsable has disabled; an enabled one goes back to
// white.
const QColor Grey(216, 216, 216);

// Key prefix of a person's values in the global node, so the taxpayer's and the spouse's entries
// sit side by side, e.g. pod_Nazwisko and mal_Nazwisko.
QString prefixOf(bool spouse) { return spouse ? QStringLiteral("mal_") : QStringLiteral("pod_"); }
// The person's name in the form the refusal and error messages put after a field name.
QString whoOf(bool spouse) { return spouse ? QStringLiteral("Małżonka") : QStringLiteral("Podatnika"); }

QLabel* label(QWidget* parent, const QString& text, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold)
        l->setFont(HouseLook::Font(QStringLiteral("Arial"), 13, true));
    return l;
}

// An editable list of the numbers from 'from' to 'to', counting down when from is greater than to,
// so the year list starts at the tax year and index 0 is always the newest year. Typed text is
// capped at maxLength characters but is not limited to the listed numbers.
QComboBox* dateList(QWidget* parent, const QString& name, int from, int to, int maxLength)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->lineEdit()->setMaxLength(maxLength);
    if (from <= to)
        for (int i = from; i <= to; ++i)
            c->addItem(QString::number(i));
    else
        for (int i = from; i >= to; --i)
            c->addItem(QString::number(i));
    return c;
}

void setFieldUsable(TTorvanComboFloat* field, bool usable)
{
    field->setEnabled(usable);
    QPalette p = field->Edit()->palette();
    p.setColor(QPalette::Base, usable ? QColor(Qt::white) : Grey);
    field->Edit()->setPalette(p);
}

// Reads the typed or chosen text of a list as an integer; ok turns false for empty or non-numeric
// text, and StoreLoginData then stores no date.
int number(const QComboBox* list, bool* ok)
{
    return list->currentText().trimmed().toInt(ok);
}

} // namespace

// Lays out a header, the two person check boxes, a row of identity panels and a row of amount
// panels, then two notes; each pass of the loop fills one column.
TfrmKreatorPFR_logowanie::TfrmKreatorPFR_logowanie(TfrmKreatorPFR& dialog, QWidget* parent)
    : QFrame(parent), m_dialog(dialog)
{
    setObjectName(QStringLiteral("frmKreatorPFR_logowanie"));
    setFixedSize(700, 505);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(6);
    column->addWidget(label(this, QStringLiteral("Wybierz dla jakiego podmiotu zostaną ściagnięte dane PFR:"), true));
    auto* boxes = new QHBoxLayout;
    cbPodatnik = new QCheckBox(QStringLiteral("Podatnik"), this);
    cbPodatnik->setObjectName(QStringLiteral("cbPodatnik"));
    cbMalzonek = new QCheckBox(QStringLiteral("Małżonek"), this);
    cbMalzonek->setObjectName(QStringLiteral("cbMalzonek"));
    boxes->addWidget(cbPodatnik, 1);
    boxes->addWidget(cbMalzonek, 1);
    column->addLayout(boxes);
    column->addWidget(label(this, QStringLiteral("Wpisz dane uwierzytelniające:"), true));
    auto* identities = new QHBoxLayout;
    column->addLayout(identities);
    column->addWidget(label(this, QStringLiteral("Podaj kwoty przychodów uzyskanych w roku, którego dotyczy zeznanie:"), true));
    auto* amounts = new QHBoxLayout;
    column->addLayout(amounts);

    for (bool spouse : {false, true}) {
        const QString suffix = spouse ? QStringLiteral("Mal") : QStringLiteral("Pod");
        auto* panDane = HouseLook::Panel(this, "", QColor());
        panDane->setObjectName(QStringLiteral("panDane") + suffix);
        panDane->setFrameShape(QFrame::StyledPanel);
        auto* panKwota = HouseLook::Panel(this, "", QColor());
        panKwota->setObjectName(QStringLiteral("panKwota") + suffix);
        panKwota->setFrameShape(QFrame::StyledPanel);
        identities->addWidget(panDane, 1);
        amounts->addWidget(panKwota, 1);
        TColumn& c = spouse ? Mal : Pod;
        // BuildColumn returns a column whose panel and box pointers are still null, because
        // TColumn c{} zero-initialises them, so they are filled right after.
        c = BuildColumn(spouse, panDane, panKwota);
        c.panDane = panDane;
        c.panKwota = panKwota;
    }
    // The boxes are set only once both columns exist; UpdatePersonPanels reads them, so it cannot
    // run before this point.
    Pod.box = cbPodatnik;
    Mal.box = cbMalzonek;

    // Adds one row with a message picture scaled to 24 px and wrapped text beside it.
    auto note = [&](int picture, const QString& text) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setPixmap(MessagePicture(picture).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(label(this, text), 1);
        column->addLayout(row);
    };
    note(3, QStringLiteral("Po 5 nieudanych próbach - PFR zostanie zablokowany"));
    note(1, QStringLiteral("W kolejnych krokach zobaczysz podciągnięte dane, możliwa będzie ich edycja, dodanie dodatkowych "
                           "przychodów czy odliczeń"));
    column->addStretch(1);

    // clicked fires only on user clicks, not on setChecked, which is why ResetLoginFrame calls
    // UpdatePersonPanels itself.
    for (QCheckBox* box : {cbPodatnik, cbMalzonek})
        connect(box, &QCheckBox::clicked, this, [this] { UpdatePersonPanels(); });
}

// Fills one person's identity panel and amount panel and wires their signals. Every object name
// gets the Pod or Mal suffix, which keeps the two columns apart, including the global-node keys
// that AmountDropDown and AmountCloseUp derive from the amount fields' names.
TfrmKreatorPFR_logowanie::TColumn TfrmKreatorPFR_logowanie::BuildColumn(bool spouse, QWidget* identity, QWidget* amounts)
{
    const QString suffix = spouse ? QStringLiteral("Mal") : QStringLiteral("Pod");
    TColumn c{};
    auto* grid = new QGridLayout(identity);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(label(identity, spouse ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik"), true), 0, 0, 1, 2);
    // Identifiers accept only ASCII letters and digits; names accept Latin and Polish letters,
    // spaces and hyphens. Both patterns are static and shared by the two columns.
    static const QRegularExpression identifier(QStringLiteral("[0-9A-Za-z]*"));
    static const QRegularExpression name(QStringLiteral("[A-Za-z ąĄćĆęĘłŁńŃóÓśŚźŹżŻ-]*"));
    // Adds a caption in column 0 and a validated, length-capped line edit in column 1 of the given
    // row.
    auto edit = [&](int row, const QString& caption, const QString& objectName, int maxLength,
                    const QRegularExpression& allowed) {
        grid->addWidget(label(identity, caption), row, 0);
        auto* e = new QLineEdit(identity);
        e->setObjectName(objectName + suffix);
        e->setMaxLength(maxLength);
        e->setValidator(new QRegularExpressionValidator(allowed, e));
        grid->addWidget(e, row, 1);
        return e;
    };
    // The 11-character cap fits a PESEL; ValidatePerson also accepts 10 characters as a NIP.
    c.edNipPesel = edit(1, QStringLiteral("Identyfikator podatkowy NIP / PESEL:"), QStringLiteral("edNipPesel"), 11, identifier);
    c.edImie = edit(2, QStringLiteral("Pierwsze imię:"), QStringLiteral("edImie"), 20, name);
    c.edNazwisko = edit(3, QStringLiteral("Nazwisko:"), QStringLiteral("edNazwisko"), 30, name);
    grid->addWidget(label(identity, QStringLiteral("Data urodzenia (dd-mm-rrrr):")), 4, 0);
    auto* date = new QHBoxLayout;
    c.edDataUrDzien = dateList(identity, QStringLiteral("edDataUrDzien") + suffix, 1, 31, 2);
    c.edDataUrMiesiac = dateList(identity, QStringLiteral("edDataUrMiesiac") + suffix, 1, 12, 2);
    // The year list runs from the tax year down to 1911, with at most four digits typed.
    c.edDataUrRok = dateList(identity, QStringLiteral("edDataUrRok") + suffix, TaxConstants::TaxYear, 1911, 4);
    date->addWidget(c.edDataUrDzien);
    date->addWidget(c.edDataUrMiesiac);
    date->addWidget(c.edDataUrRok, 1);
    grid->addLayout(date, 4, 1);
    c.btnWybierz = new TTorvanButton(QStringLiteral("Wybierz z listy"), identity);
    c.btnWybierz->setObjectName(QStringLiteral("btnWybierz") + suffix);
    c.btnWybierz->setFixedSize(130, 23);
    grid->addWidget(c.btnWybierz, 5, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    auto* money = new QGridLayout(amounts);
    money->setContentsMargins(8, 6, 8, 6);
    money->setVerticalSpacing(4);
    // Each amount field is a TTorvanComboFloat with two decimals, whose drop-down opens the
    // itemised window.
    auto amount = [&](int row, const QString& caption, const QString& objectName) {
        money->addWidget(label(amounts, caption), row, 0);
        auto* f = new TTorvanComboFloat(amounts);
        f->setObjectName(objectName + suffix);
        f->SetDecimalPlaces(2);
        f->setFixedSize(130, 24);
        money->addWidget(f, row, 1);
        return f;
    };
    c.edKwotaPit11 = amount(0, QStringLiteral("Przychody ze wszystkich PIT-11, PIT-R, PIT40A/11A:"), QStringLiteral("edKwotaPit11"));
    c.edKwotaPit8c = amount(1, QStringLiteral("Przychody z PIT-8C:"), QStringLiteral("edKwotaPit8c"));
    money->addWidget(label(amounts, QStringLiteral("Uzyskana kwota przychodu:"), true), 2, 0);
    // The total is disabled and only written by UpdateTotal; its range allows eleven integer
    // digits and negative values.
    c.edKwotaAll = new TAmountSpinBox(amounts);
    c.edKwotaAll->setObjectName(QStringLiteral("edKwotaAll") + suffix);
    c.edKwotaAll->setDecimals(2);
    c.edKwotaAll->setRange(-99999999999.99, 99999999999.99);
    c.edKwotaAll->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c.edKwotaAll->setAlignment(Qt::AlignRight);
    c.edKwotaAll->setFixedSize(130, 24);
    c.edKwotaAll->setEnabled(false);
    money->addWidget(c.edKwotaAll, 2, 1);
    money->setColumnStretch(0, 1);

    // Leaving the identifier field fills the birth date when the text is an 11-character PESEL.
    connect(c.edNipPesel, &QLineEdit::editingFinished, this, [this, spouse] { FillBirthDateFromPesel(spouse); });
    connect(c.btnWybierz, &QPushButton::clicked, this, [this, spouse] { ChooseFromList(spouse); });
    for (TTorvanComboFloat* f : {c.edKwotaPit11, c.edKwotaPit8c}) {
        // Leaving either amount field recomputes the person's total; spouse is captured by value,
        // so each lambda updates its own column.
        f->OnExitControl = [this, spouse](TTorvanCombo*) { UpdateTotal(spouse); };
        f->OnDropDown = [this](TTorvanCombo* s) { AmountDropDown(static_cast<TTorvanComboFloat*>(s)); };
        f->OnCloseUp = [this](TTorvanCombo* s) { AmountCloseUp(static_cast<TTorvanComboFloat*>(s)); };
    }
    return c;
}

// Puts the page into its starting state: every date list shows its first entry (day 1, month 1,
// the tax year), neither person counts as chosen from the list, and the taxpayer is checked.
void TfrmKreatorPFR_logowanie::ResetLoginFrame()
{
    for (const TColumn* c : {&Pod, &Mal})
        for (QComboBox* list : {c->edDataUrDzien, c->edDataUrMiesiac, c->edDataUrRok})
            list->setCurrentIndex(0);
    m_dialog.TaxpayerFromList = false;
    m_dialog.SpouseFromList = false;
    cbPodatnik->setChecked(true);
    const QString kind = m_dialog.Kind();
    // For PIT-37 the spouse can be chosen and only the PIT-11 amount is usable. For PIT-38 the
    // spouse box is hidden, the taxpayer box cannot be unchecked and only the PIT-8C amount is
    // usable. Any other kind leaves these widgets as they are.
    if (kind == QLatin1String("PIT-37") || kind == QLatin1String("PIT-38")) {
        const bool pit37 = kind == QLatin1String("PIT-37");
        cbMalzonek->setVisible(pit37);
        cbPodatnik->setEnabled(pit37);
        for (const TColumn* c : {&Pod, &Mal}) {
            setFieldUsable(c->edKwotaPit11, pit37);
            setFieldUsable(c->edKwotaPit8c, !pit37);
        }
    }
    // Needed because setChecked above emits no clicked signal.
    UpdatePersonPanels();
}

void TfrmKreatorPFR_logowanie::UpdatePersonPanels()
{
    for (const TColumn* c : {&Pod, &Mal}) {
        // The panels keep their place while hidden, so the columns stay put.
        for (QFrame* panel : {c->panDane, c->panKwota}) {
            QSizePolicy keep = panel->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            panel->setSizePolicy(keep);
            panel->setVisible(c->box->isChecked());
        }
    }
}

// Shows the refusal, moves focus to the offending field when one is given, and returns false so
// callers can write return Refuse(...).
bool TfrmKreatorPFR_logowanie::Refuse(const QString& text, QWidget* focus)
{
    m_dialog.Services().Messages.ShowInformation(text, 1);
    if (focus)
        focus->setFocus();
    return false;
}

// Checks one person's fields in screen order and stops at the first fault, so only one message
// appears at a time.
bool TfrmKreatorPFR_logowanie::ValidatePerson(bool spouse)
{
    const TColumn& c = Column(spouse);
    const QString who = whoOf(spouse);
    TMessageBox& messages = m_dialog.Services().Messages;
    const QString id = c.edNipPesel->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("Pole \"PESEL / NIP\" %1 nie może być puste.").arg(who), c.edNipPesel);
    // Only 10 or 11 characters pass: 11 is taken as a PESEL and 10 as a NIP.
    if (id.size() != 10 && id.size() != 11)
        return Refuse(QStringLiteral("Pole \"PESEL / NIP\" %1 zawiera za mało znaków.").arg(who), c.edNipPesel);
    const bool pesel = id.size() == 11;
    // A checksum failure only asks. When AskTwoChoices returns true, the identifier gets focus and
    // validation stops; otherwise the number is accepted as it stands. Results other than Invalid
    // pass without a question.
    if ((pesel ? CheckPesel(id) : CheckNip(id)) == IdCheck::Invalid
        && messages.AskTwoChoices(QStringLiteral("Numer %1 %2 jest niepoprawny.").arg(pesel ? QStringLiteral("PESEL") : QStringLiteral("NIP"), who),
                                  QStringLiteral("Poprawię"), QStringLiteral("Zapisz jak jest"), 1)) {
        c.edNipPesel->setFocus();
        return false;
    }
    const QString first = c.edImie->text().trimmed();
    if (first.isEmpty())
        return Refuse(QStringLiteral("Pole \"Pierwsze imię\" %1 nie może być puste.").arg(who), c.edImie);
    // The trimmed length counts, so " A " is refused as one character.
    if (first.size() < 2)
        return Refuse(QStringLiteral("Pole \"Pierwsze imię\" %1 musi mieć conajmniej 2 znaki.").arg(who), c.edImie);
    const QString surname = c.edNazwisko->text().trimmed();
    if (surname.isEmpty())
        return Refuse(QStringLiteral("Pole \"Nazwisko\" %1 nie może być puste.").arg(who), c.edNazwisko);
    if (surname.size() < 2)
        return Refuse(QStringLiteral("Pole \"Nazwisko\" %1 musi mieć conajmniej 2 znaki.").arg(who), c.edNazwisko);
    return true;
}

// Validates the whole page: at least one person checked, each checked person's fields, then a
// positive total revenue per person and two different identifiers.
bool TfrmKreatorPFR_logowanie::ValidateInput()
{
    if (!cbPodatnik->isChecked() && !cbMalzonek->isChecked())
        return Refuse(QStringLiteral("Nie wybrano żadnego podmiotu do ściagnięcia danych PFR.\r\n\r\nWybierz Podatnika i/lub "
                                     "Małżonka."),
                      cbPodatnik);
    if (cbPodatnik->isChecked() && !ValidatePerson(false))
        return false;
    if (cbMalzonek->isChecked() && !ValidatePerson(true))
        return false;
    // Both totals are refreshed from their amount fields first, so the checks below never read a
    // total older than the fields.
    UpdateTotal(false);
    UpdateTotal(true);
    const QString year = QString::number(TaxConstants::TaxYear);
    // !(x > 0) refuses zero and negative totals. For PIT-38 focus goes to the PIT-8C field, the
    // one ResetLoginFrame left usable.
    if (cbPodatnik->isChecked() && !(Pod.edKwotaAll->value() > 0))
        return Refuse(QStringLiteral("Dla Podatnika należy podać przynajmniej jedną kwotę przychodu za rok ") + year
                          + QStringLiteral("."),
                      m_dialog.Kind() == QLatin1String("PIT-38") ? Pod.edKwotaPit8c : Pod.edKwotaPit11);
    if (cbMalzonek->isChecked() && !(Mal.edKwotaAll->value() > 0))
        return Refuse(QStringLiteral("Dla Małżonka należy podać przynajmniej jedną kwotę przychodu za ubiegły rok ") + year
                          + QStringLiteral("."),
                      Mal.edKwotaPit11);
    // The identifiers are compared after trimming, so a trailing space does not make two equal
    // identifiers differ.
    if (cbPodatnik->isChecked() && cbMalzonek->isChecked()
        && Pod.edNipPesel->text().trimmed() == Mal.edNipPesel->text().trimmed())
        return Refuse(QStringLiteral("PESEL / NIP Podatnika i Małżonka nie mogą być takie same."), Mal.edNipPesel);
    return true;
}

// Writes the person's names and identifier as typed, untrimmed, into the global node. The date is
// stored only if all three lists hold numbers forming a real day; 31-02 or a blank list stores 0
// under dataur instead.
void TfrmKreatorPFR_logowanie::StoreLoginData(bool spouse)
{
    const TColumn& c = Column(spouse);
    TKreatorDaneNode& g = m_dialog.Global();
    const QString p = prefixOf(spouse);
    g.SetString(p + QStringLiteral("Nazwisko"), c.edNazwisko->text());
    g.SetString(p + QStringLiteral("Imie1"), c.edImie->text());
    g.SetString(p + QStringLiteral("PESEL_NIP"), c.edNipPesel->text());
    bool okD = false, okM = false, okY = false;
    const QDate date(number(c.edDataUrRok, &okY), number(c.edDataUrMiesiac, &okM), number(c.edDataUrDzien, &okD));
    if (okD && okM && okY && date.isValid())
        g.SetDate(p + QStringLiteral("dataur"), date);
    else
        g.SetFloat(p + QStringLiteral("dataur"), 0);
}

// Takes the fields as displayed, without trimming; Income is the total last written by
// UpdateTotal.
PfrRelay::TLogin TfrmKreatorPFR_logowanie::Login(bool spouse) const
{
    const TColumn& c = Column(spouse);
    PfrRelay::TLogin l;
    l.Identifier = c.edNipPesel->text();
    l.FirstName = c.edImie->text();
    l.Surname = c.edNazwisko->text();
    l.Day = c.edDataUrDzien->currentText();
    l.Month = c.edDataUrMiesiac->currentText();
    l.Year = c.edDataUrRok->currentText();
    l.Income = c.edKwotaAll->value();
    return l;
}

// Posts the person's login as a form body to the relay path for the return kind under a wait
// cursor, then parses the reply. On success it writes the answer's data into the global node for
// that person and kind; on failure it shows the relay's refusal.
bool TfrmKreatorPFR_logowanie::DownloadPfr(bool spouse)
{
    if (!Column(spouse).box->isChecked())
        return true;
    TProgramServices& services = m_dialog.Services();
    const QString relay = services.MakerRelayAddress();
    // An empty or blank relay address stops before any request, with the relay's own message for
    // that case.
    if (relay.trimmed().isEmpty()) {
        services.Messages.ShowInformation(PfrRelay::AddressMissingMessage, 1);
        return false;
    }
    const QString kind = m_dialog.Kind();
    PfrRelay::TAnswer answer;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString path = PfrRelay::RequestPath(kind);
        QByteArray body;
        // A request that fails leaves the answer empty: a failure whose
        // message has no relay text under it.
        if (!path.isEmpty())
            MakerService::PostFormBody(relay, path, PfrRelay::RequestBody(PfrRelay::RequestFields(Login(spouse))),
                                       PfrRelay::TimeoutMs, &body);
        answer = PfrRelay::ParseAnswer(body);
        if (answer.Success) {
            try {
                PfrRelay::ApplyAnswer(m_dialog.Global(), answer.Data, spouse, kind);
            } catch (const zen::xml::XmlTextError&) {
                // An answer the set cannot keep ends the exchange without a word.
                QApplication::restoreOverrideCursor();
                return false;
            }
        }
        // The cursor is reset before any message, so the failure notice below is not shown under a
        // wait cursor.
        QApplication::restoreOverrideCursor();
    }
    if (answer.Success)
        return true;
    // The relay's refusal text follows the person's name, e.g. for the spouse "W logowaniu
    // Małżonka wystąpił błąd:" with the text on the lines below.
    services.Messages.ShowInformation(QStringLiteral("W logowaniu ") + whoOf(spouse) + QStringLiteral(" wystąpił błąd:")
                                          + QStringLiteral("\r\n\r\n") + PfrRelay::RefusalText(answer.Data),
                                      1);
    return false;
}

// Runs when the identifier edit finishes editing. Only an 11-character text is read as a PESEL; a
// NIP, or a PESEL that yields an empty year, leaves the date lists as they are.
void TfrmKreatorPFR_logowanie::FillBirthDateFromPesel(bool spouse)
{
    const TColumn& c = Column(spouse);
    const QString id = c.edNipPesel->text().trimmed();
    if (id.size() != 11)
        return;
    QString day, month, year;
    PeselToBirthDate(id, day, month, year);
    if (year.isEmpty())
        return;
    // On an editable list, setCurrentText writes the value into the edit even when it is not among
    // the entries.
    c.edDataUrDzien->setCurrentText(day);
    c.edDataUrMiesiac->setCurrentText(month);
    c.edDataUrRok->setCurrentText(year);
}

// Lets the host pick a stored person, then reads that person back from the global node under the
// person's prefix and marks them as taken from the list, a flag that ResetLoginFrame clears.
void TfrmKreatorPFR_logowanie::ChooseFromList(bool spouse)
{
    if (!m_dialog.Host().ChoosePerson(spouse, false, false))
        return;
    const TColumn& c = Column(spouse);
    TKreatorDaneNode& g = m_dialog.Global();
    const QString p = prefixOf(spouse);
    c.edNipPesel->setText(g.GetString(p + QStringLiteral("PESEL_NIP")));
    c.edImie->setText(g.GetString(p + QStringLiteral("Imie1")));
    c.edNazwisko->setText(g.GetString(p + QStringLiteral("Nazwisko")));
    // An invalid or missing birth date clears all three lists (index -1). A valid one selects the
    // matching entries, but a year outside the list also clears the year list, because findText
    // then gives -1.
    const QDate born = g.GetDate(p + QStringLiteral("dataur")).date();
    const auto select = [&born](QComboBox* list, int value) {
        list->setCurrentIndex(born.isValid() ? list->findText(QString::number(value)) : -1);
    };
    select(c.edDataUrRok, born.year());
    select(c.edDataUrMiesiac, born.month());
    select(c.edDataUrDzien, born.day());
    (spouse ? m_dialog.SpouseFromList : m_dialog.TaxpayerFromList) = true;
}

// Sum of the two revenue fields, e.g. 1200.50 + 300 shows 1500.50; a disabled field still counts
// with whatever value it holds.
void TfrmKreatorPFR_logowanie::UpdateTotal(bool spouse)
{
    const TColumn& c = Column(spouse);
    c.edKwotaAll->setValue(c.edKwotaPit11->Value() + c.edKwotaPit8c->Value());
}

// Prepares the shared itemised window for one amount field: remembers the value to restore on
// cancel, empties the window of any earlier field's rows and loads this field's stored parts.
void TfrmKreatorPFR_logowanie::AmountDropDown(TTorvanComboFloat* field)
{
    TfrmDropDownFloat& window = m_dialog.Host().Owner().SharedFloatDropDown();
    AmountBeforeDropDown = field->Value();
    field->SetDropDownForm(&window);
    window.SetDecimalPlaces(field->DecimalPlaces());
    window.SetDropDownCombo(field);
    TfrmDropDownFloatItems& items = window.Items();
    items.Clear();
    items.SetDecimalPlaces(field->DecimalPlaces());
    TKreatorDaneNode& g = m_dialog.Global();
    const QString key = field->objectName();
    // Parts are numbered from 0, and reading stops at the first index with a zero amount and empty
    // text; AmountCloseUp writes them without gaps, which keeps this loop from stopping early.
    for (int i = 0;; ++i) {
        const double amount = g.GetComponentFloat(key, QStringLiteral("PFR_KWOTA_SKL_F_%1").arg(i));
        const QString text = g.GetComponentString(key, QStringLiteral("PFR_KWOTA_SKL_S_%1").arg(i));
        if (amount == 0 && text.isEmpty())
            break;
        items.AddItem(amount, text);
    }
    // Paired with the EndPlainPaint reached on every path through AmountCloseUp.
    field->BeginPlainPaint();
}

// Cancelling restores the remembered value. Accepting with at least one row stores the rows as the
// field's parts and their sum as its value. Otherwise only the paint mode and the total are
// refreshed.
void TfrmKreatorPFR_logowanie::AmountCloseUp(TTorvanComboFloat* field)
{
    auto* window = qobject_cast<TfrmDropDownFloat*>(field->DropDownForm());
    if (window && window->ModalResult() != mrOk) {
        field->SetValue(AmountBeforeDropDown);
    } else if (window && window->Items().Count() >= 1) {
        TfrmDropDownFloatItems& items = window->Items();
        // A description the set cannot keep leaves the parts as they were.
        for (int i = 0; i < items.Count(); ++i)
            if (const zen::xml::TextFault fault = zen::xml::CheckText(items.GetItem(i)->GetDescription())) {
                m_dialog.Services().Messages.ShowInformation(zen::xml::TextFaultMessage(fault), 1);
                field->SetValue(AmountBeforeDropDown);
                field->EndPlainPaint();
                field->update();
                return;
            }
        TKreatorDaneNode& g = m_dialog.Global();
        const QString key = field->objectName();
        // Old parts are dropped first, so a shorter list leaves no stale indexes behind.
        g.ClearComponents(key);
        int written = 0;
        int amounts = 0;
        for (int i = 0; i < items.Count(); ++i) {
            const TfrmDropDownFloatItem* row = items.GetItem(i);
            if (row->GetAmount() != 0)
                ++amounts;
            // Rows with a zero amount and a blank description are skipped, since one written that
            // way would end the read loop in AmountDropDown. E.g. rows (100, "a"), (0, ""), (50,
            // "") become parts 0 and 1, and amounts is 2.
            if (row->GetAmount() == 0 && row->GetDescription().trimmed().isEmpty())
                continue;
            g.SetComponentFloat(key, QStringLiteral("PFR_KWOTA_SKL_F_%1").arg(written), row->GetAmount());
            g.SetComponentString(key, QStringLiteral("PFR_KWOTA_SKL_S_%1").arg(written), row->GetDescription());
            ++written;
        }
        field->SetValue(items.Sum());
        g.SetFloat(key, field->Value());
        // With two or more non-zero rows the field shows a sum of parts, so its edit turns
        // read-only and the extra marker appears; with fewer it can be typed into again.
        field->SetEditReadOnly(amounts >= 2);
        field->SetAdditionalShow(amounts >= 2);
    }
    field->EndPlainPaint();
    field->update();
    // Recomputes the total of whichever column owns the field.
    UpdateTotal(field == Mal.edKwotaPit11 || field == Mal.edKwotaPit8c);
}
