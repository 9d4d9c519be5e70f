/*
 * Builds and checks the employer editor: a personal section, a tax-office section and an address
 * section stacked in one column, with the tax office and the country picked through drop-down
 * browsers. The constructor only builds and wires the widgets. FormShow then applies the caller's
 * ShowOffice and ShowAddress, the person or non-person switch and the country rules, so those
 * inputs must be set before the window is shown. rbOsobaFizClick and edtKrajExitControl enable,
 * disable or clear fields, and Validate reads those enabled states to decide which fields are
 * required, stopping at the first failing field through Refuse or Question.
 */
#include "frmPracodawcyEdytor_U.h"

#include "ProgramServices_U.h"
#include "RecordFields_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"
#include "frmKrajeBrow_U.h"
#include "frmUrzedySkarboweBrow_U.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The year handed to FillBirthDateLists when it fills the day, month and year lists of the birth
// date.
constexpr int TaxYear = 2017;

// A combo whose text cannot be typed, so its value comes through the drop-down form attached to it
// later in the constructor.
TTorvanComboString* LookupCombo(QWidget* parent, const char* name)
{
    auto* c = new TTorvanComboString(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->SetEditReadOnly(true);
    c->setFixedHeight(22);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

// Every text check in Validate goes through this, so a field holding only spaces counts as empty.
QString Trimmed(const QLineEdit* e) { return e->text().trimmed(); }

} // namespace

TfrmPracodawcyEdytor::TfrmPracodawcyEdytor(TProgramServices& services, QWidget* parent)
    : TwzEdytor(services.Modal, services.Messages, QStringLiteral("Dane pracodawcy"), parent)
{
    setObjectName(QStringLiteral("frmPracodawcyEdytor"));
    setStyleSheet(QString::fromLatin1(DisabledFieldStyle));
    btnZatwierdz->setColours(QColor(0x2E, 0x9A, 0x3C), Qt::white);
    // "Nie" to the save question leaves this editor open.
    ConfirmButtonResult = mrNone;

    auto* stack = new QVBoxLayout(pnlZawartosc);
    stack->setContentsMargins(0, 4, 0, 4);
    stack->setSpacing(0);
    QGridLayout* g = nullptr;

    panDaneOsobowe = Section(pnlZawartosc, "panDaneOsobowe", 200, &g);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Rodzaj:")), 0, 0);
    auto* kind = new QHBoxLayout;
    rbOsobaFiz = new QRadioButton(QStringLiteral("osoba fizyczna"), panDaneOsobowe);
    rbOsobaFiz->setObjectName(QStringLiteral("rbOsobaFiz"));
    rbOsobaFiz->setChecked(true);
    rbOsobaNieFiz = new QRadioButton(QStringLiteral("płatnik niebędący osobą fizyczną"), panDaneOsobowe);
    rbOsobaNieFiz->setObjectName(QStringLiteral("rbOsobaNieFiz"));
    kind->addWidget(rbOsobaFiz);
    kind->addWidget(rbOsobaNieFiz);
    kind->addStretch(1);
    g->addLayout(kind, 0, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("NIP")), 1, 0);
    // Each RecordEdit takes a maximum length and a key set; the NIP field allows 10 characters,
    // which is also the exact length Validate demands.
    g->addWidget(edtPeselNip = RecordEdit(panDaneOsobowe, "edtPeselNip", 10, &Keys::Identifier), 1, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Pierwsze imię:")), 2, 0);
    g->addWidget(edtImie = RecordEdit(panDaneOsobowe, "edtImie", 20, &Keys::Name), 2, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Nazwisko:")), 3, 0);
    g->addWidget(edtNazwisko = RecordEdit(panDaneOsobowe, "edtNazwisko", 30, &Keys::Name), 3, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Data urodzenia:")), 4, 0);
    auto* date = new QHBoxLayout;
    edDataUr_d = RecordList(panDaneOsobowe, "edDataUr_d", {});
    edDataUr_m = RecordList(panDaneOsobowe, "edDataUr_m", {});
    edDataUr_r = RecordList(panDaneOsobowe, "edDataUr_r", {});
    // The three birth-date lists are made empty and filled together here, so their entries depend
    // only on FillBirthDateLists.
    FillBirthDateLists(edDataUr_d, edDataUr_m, edDataUr_r, TaxYear);
    date->addWidget(edDataUr_d);
    date->addWidget(new QLabel(QStringLiteral("-"), panDaneOsobowe));
    date->addWidget(edDataUr_m);
    date->addWidget(new QLabel(QStringLiteral("-"), panDaneOsobowe));
    date->addWidget(edDataUr_r);
    date->addWidget(new QLabel(QStringLiteral("(dd-mm-rrrr)"), panDaneOsobowe));
    date->addStretch(1);
    g->addLayout(date, 4, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Nazwa firmy:")), 5, 0);
    g->addWidget(edtNazwa = RecordEdit(panDaneOsobowe, "edtNazwa", 100, &Keys::FirmName), 5, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("REGON:")), 6, 0);
    g->addWidget(edtREGON = RecordEdit(panDaneOsobowe, "edtREGON", 14, &Keys::Regon), 6, 1);

    panDaneUrzad = Section(pnlZawartosc, "panDaneUrzad", 28, &g);
    g->addWidget(Caption(panDaneUrzad, QStringLiteral("Urząd skarbowy:")), 0, 0);
    g->addWidget(edtUrzadSkarbowy = LookupCombo(panDaneUrzad, "edtUrzadSkarbowy"), 0, 1);

    panDaneAdres = Section(pnlZawartosc, "panDaneAdres", 232, &g);
    int row = 0;
    // Each address line puts its caption in column 0 and lets the field span columns 1 to 3; row
    // advances after each call, so the calls must stay in display order.
    auto line = [&](const QString& caption, QWidget* field) {
        g->addWidget(Caption(panDaneAdres, caption), row, 0);
        g->addWidget(field, row++, 1, 1, 3);
    };
    line(QStringLiteral("Kraj:"), edtKraj = LookupCombo(panDaneAdres, "edtKraj"));
    line(QStringLiteral("Kod pocztowy:"), edtKodPocztowy = RecordEdit(panDaneAdres, "edtKodPocztowy", 6, &Keys::PostalPoland));
    line(QStringLiteral("Poczta:"), edtPoczta = RecordEdit(panDaneAdres, "edtPoczta", 30, &Keys::Place));
    line(QStringLiteral("Ulica:"), edtUlica = RecordEdit(panDaneAdres, "edtUlica", 35, &Keys::Street));
    // House and flat numbers share one row, house number in column 1, "/" in column 2 and flat
    // number in column 3, so row is advanced only once, on the last widget.
    g->addWidget(Caption(panDaneAdres, QStringLiteral("Nr domu/lokalu:")), row, 0);
    g->addWidget(edtNrDomu = RecordEdit(panDaneAdres, "edtNrDomu", 10, &Keys::HouseNumber), row, 1);
    g->addWidget(new QLabel(QStringLiteral("/"), panDaneAdres), row, 2);
    g->addWidget(edtNrLokalu = RecordEdit(panDaneAdres, "edtNrLokalu", 7, &Keys::FlatNumber), row++, 3);
    line(QStringLiteral("Miejscowość:"), edtMiejscowosc = RecordEdit(panDaneAdres, "edtMiejscowosc", 30, &Keys::Place));
    line(QStringLiteral("Województwo:"), edtWojewodztwo = RecordList(panDaneAdres, "edtWojewodztwo", Provinces()));
    line(QStringLiteral("Powiat:"), edtPowiat = RecordEdit(panDaneAdres, "edtPowiat", 30, &Keys::Place));
    line(QStringLiteral("Gmina:"), edtGmina = RecordEdit(panDaneAdres, "edtGmina", 30, &Keys::Place));

    for (QFrame* s : {panDaneOsobowe, panDaneUrzad, panDaneAdres})
        stack->addWidget(s);
    stack->addStretch(1);
    // This runs after every field exists, since it only reaches widgets already created under
    // pnlZawartosc; a field added below this loop would keep its default font size.
    for (QWidget* w : pnlZawartosc->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TTorvanCombo*>(w))
            w->setFont(QFont(w->font().family(), 11));

    TdmBazaDanych& db = *services.Database;
    UrzedyBrow = TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(
        this, QString(), edtUrzadSkarbowy, services.Modal, services.Messages, db, services.Options.proponowanyUSFiltr,
        services.Options.kodyUSUkryte);
    edtUrzadSkarbowy->SetDropDownForm(UrzedyBrow);
    KrajeBrow = TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), edtKraj, services.Modal, services.Messages, db);
    edtKraj->SetDropDownForm(KrajeBrow);

    // Both radio buttons call the same slot, because it reads only rbOsobaFiz's state, and either
    // click changes that state.
    connect(rbOsobaFiz, &QRadioButton::clicked, this, &TfrmPracodawcyEdytor::rbOsobaFizClick);
    connect(rbOsobaNieFiz, &QRadioButton::clicked, this, &TfrmPracodawcyEdytor::rbOsobaFizClick);
    edtKraj->OnExitControl = [this](TTorvanCombo*) { edtKrajExitControl(); };
    // Typing in the postal code re-runs the country rules when its length limit no longer matches
    // the country. For example, if the country became Poland without leaving the combo, the limit
    // is still 10 while IsPoland is true, so the limit and filter are switched to the Polish ones.
    connect(edtKodPocztowy, &QLineEdit::textEdited, this, [this] {
        if (IsPoland(edtKraj->Value()) != (edtKodPocztowy->maxLength() == 6))
            edtKrajExitControl();
    });
}

void TfrmPracodawcyEdytor::FormShow()
{
    // The base FormShow runs first; the steps below then override whatever enabled or visible
    // states it leaves.
    TwzEdytor::FormShow();
    rbOsobaFizClick();
    // Section visibility is set before ArrangeSections so that the arrangement is computed from
    // the sections that will actually be shown.
    panDaneUrzad->setVisible(ShowOffice);
    panDaneAdres->setVisible(ShowAddress);
    ArrangeSections(this, {panDaneOsobowe, panDaneUrzad, panDaneAdres});
    // Country rules run last, so the address fields' enabled state and postal code limit match the
    // country the caller loaded.
    edtKrajExitControl();
}

void TfrmPracodawcyEdytor::rbOsobaFizClick()
{
    // Natural person enables the name and birth-date fields and disables firm name and REGON; the
    // other choice does the reverse. Values in disabled fields are kept, not cleared.
    const bool person = rbOsobaFiz->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edtImie), static_cast<QWidget*>(edtNazwisko),
                       static_cast<QWidget*>(edDataUr_d), static_cast<QWidget*>(edDataUr_m),
                       static_cast<QWidget*>(edDataUr_r)})
        w->setEnabled(person);
    edtNazwa->setEnabled(!person);
    edtREGON->setEnabled(!person);
}

void TfrmPracodawcyEdytor::edtKrajExitControl()
{
    // Outside Poland the post office, district, commune and province are cleared and disabled, so
    // Validate no longer requires them.
    const bool poland = IsPoland(edtKraj->Value());
    for (QLineEdit* e : {edtPoczta, edtPowiat, edtGmina}) {
        if (!poland)
            e->clear();
        e->setEnabled(poland);
    }
    if (!poland)
        edtWojewodztwo->setEditText(QString());
    edtWojewodztwo->setEnabled(poland);
    // Polish codes are limited to 6 characters and foreign ones to 10.
    edtKodPocztowy->setMaxLength(poland ? 6 : 10);
    const QString code = edtKodPocztowy->text();
    edtKodPocztowy->setValidator(new TKeyFilter(poland ? &Keys::PostalPoland : &Keys::PostalForeign, edtKodPocztowy));
    // The code is read back and set again under the new filter and limit; a 10-character foreign
    // code such as "1234567890" becomes "123456" when the country switches to Poland.
    edtKodPocztowy->setText(code.left(edtKodPocztowy->maxLength()));
}

// Always returns false, so a caller can write return Refuse(...) to end validation at that field.
bool TfrmPracodawcyEdytor::Refuse(QWidget* field, const QString& message)
{
    m_messages.ShowInformation(message, 1);
    field->setFocus();
    return false;
}

bool TfrmPracodawcyEdytor::Question(QWidget* field, const QString& question)
{
    // When AskTwoChoices returns false the value is kept and validation goes on; otherwise the
    // field gets focus and validation stops.
    if (!m_messages.AskTwoChoices(question, QStringLiteral("Poprawię"), QStringLiteral("Zapisz jak jest"), 1))
        return true;
    field->setFocus();
    return false;
}

// Checks run in screen order and stop at the first failure, so the user is sent to the topmost bad
// field. Only fields in use are checked: name fields or firm fields by the person switch, the
// office when its section is visible, and address parts only while enabled.
bool TfrmPracodawcyEdytor::Validate()
{
    auto empty = [](const QString& field) { return QStringLiteral("Pole \"%1\" nie może być puste.").arg(field); };
    auto tooShort = [](const QString& field) {
        return QStringLiteral("Pole \"%1\" musi mieć conajmniej 2 znaki.").arg(field);
    };
    // Both the name test and the too-short test use the trimmed text, so " A " is one character
    // and is refused as too short.
    auto name = [&](QLineEdit* e, const QString& field) {
        const QString t = Trimmed(e);
        if (t.isEmpty())
            return Refuse(e, empty(field));
        if (t.size() < 2)
            return Refuse(e, tooShort(field));
        return true;
    };
    const QString nip = Trimmed(edtPeselNip);
    if (nip.isEmpty())
        return Refuse(edtPeselNip, empty(QStringLiteral("NIP")));
    // The field allows at most 10 characters, so any other trimmed length is shorter and is
    // refused outright, whatever the check-digit result.
    if (nip.size() != 10)
        return Refuse(edtPeselNip, QStringLiteral("Pole \"NIP\" zawiera za mało znaków."));
    // A failed NIP check is only a warning: the user may keep the number.
    if (CheckNip(nip) == IdCheck::Invalid && !Question(edtPeselNip, QStringLiteral("Numer NIP jest niepoprawny.")))
        return false;
    if (rbOsobaNieFiz->isChecked()) {
        if (!name(edtNazwa, QStringLiteral("Nazwa firmy")))
            return false;
        const QString regon = Trimmed(edtREGON);
        if (regon.isEmpty())
            return Refuse(edtREGON, empty(QStringLiteral("REGON")));
        // REGON is accepted with 9 or 14 characters; 10, for example, is refused before its check
        // digits are tested.
        if (regon.size() != 9 && regon.size() != 14)
            return Refuse(edtREGON, QStringLiteral("Pole \"REGON\" zawiera niewłaściwą liczbę znaków."));
        if (CheckRegon(regon) == IdCheck::Invalid && !Question(edtREGON, QStringLiteral("Numer REGON jest niepoprawny.")))
            return false;
    } else if (!name(edtImie, QStringLiteral("Pierwsze imię")) || !name(edtNazwisko, QStringLiteral("Nazwisko"))) {
        return false;
    }
    // Tested by the section's own visibility, which FormShow set from ShowOffice.
    if (!panDaneUrzad->isHidden() && edtUrzadSkarbowy->Value().trimmed().isEmpty())
        return Refuse(edtUrzadSkarbowy, QStringLiteral("Pole wyboru \"Urząd skarbowy\" nie może być puste."));
    if (!ShowAddress)
        return true;
    if (edtKraj->Value().trimmed().isEmpty())
        return Refuse(edtKraj, empty(QStringLiteral("Kraj")));
    if (Trimmed(edtKodPocztowy).isEmpty())
        return Refuse(edtKodPocztowy, empty(QStringLiteral("Kod pocztowy")));
    // Enabled only when the country is Poland, per edtKrajExitControl; the street and flat number
    // are never required.
    if (edtPoczta->isEnabled() && Trimmed(edtPoczta).isEmpty())
        return Refuse(edtPoczta, empty(QStringLiteral("Poczta")));
    if (Trimmed(edtMiejscowosc).isEmpty())
        return Refuse(edtMiejscowosc, empty(QStringLiteral("Miejscowość")));
    if (Trimmed(edtNrDomu).isEmpty())
        return Refuse(edtNrDomu, empty(QStringLiteral("Nr domu")));
    if (edtWojewodztwo->isEnabled() && edtWojewodztwo->currentText().trimmed().isEmpty())
        return Refuse(edtWojewodztwo, empty(QStringLiteral("Województwo")));
    if (edtPowiat->isEnabled() && Trimmed(edtPowiat).isEmpty())
        return Refuse(edtPowiat, empty(QStringLiteral("Powiat")));
    if (edtGmina->isEnabled() && Trimmed(edtGmina).isEmpty())
        return Refuse(edtGmina, empty(QStringLiteral("Gmina")));
    return true;
}
