// The taxpayer editor: the checks of what was typed with their messages and
// questions, the country and residence rules, the birth date from a PESEL,
// the postal-code dictionary, the sections by role and the options that fix
// the office.
#include "RecordsFixture.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TypingKeys.h"
#include "frmPodatnicyEdytor_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace recordstest;

namespace {

// A fixture giving each test a fresh database with the dictionary rows from RecordsDatabase, plus
// editor helpers. Its open and validate take the taxpayer editor directly and hide the base
// class's template versions of the same names.
class TaxpayerEditor : public ::testing::Test, public RecordsDatabase {
protected:
    // Shows the editor; `act` runs while it is open.
    void open(TfrmPodatnicyEdytor& e, const std::function<void()>& act)
    {
        // The answer is queued before ShowModal because the modal stub runs queued answers when a
        // window is shown. It runs while ShowModal is still in progress, so capturing act by
        // reference stays valid.
        modal.answers.push_back([&](QDialog&) { act(); });
        e.ShowModal();
    }
    // Fills every field a resident Polish taxpayer needs, so each case in
    // EachCheckRefusesWithItsMessage breaks exactly one thing. The year 1980 agrees with the
    // PESEL's leading 80, so the year check is not triggered.
    static void fillValid(TfrmPodatnicyEdytor& e)
    {
        e.edtPeselNip->setText(QStringLiteral("80010112340"));
        e.edtImie->setText(QStringLiteral("Jan"));
        e.edtNazwisko->setText(QStringLiteral("Kowalski"));
        e.edtUrzadSkarbowy->SetValue(QStringLiteral("US Kraków-Podgórze"));
        e.edDataUr_r->setEditText(QStringLiteral("1980"));
        // The country's exit handler has to run after SetValue. CountryRule shows that the
        // handler, not SetValue, enables the Polish fields and sets the postal-code length.
        e.edtKraj->SetValue(QStringLiteral("POLSKA"));
        e.edtKrajExitControl();
        // These values match the single SLOW_KODYPOCZT row inserted by RecordsDatabase, so the
        // postal-code lookup finds nothing to question.
        e.edtKodPocztowy->setText(QStringLiteral("30-001"));
        e.edtPoczta->setText(QStringLiteral("Kraków"));
        e.edtMiejscowosc->setText(QStringLiteral("Kraków"));
        e.edtNrDomu->setText(QStringLiteral("1"));
        e.edtWojewodztwo->setEditText(QStringLiteral("małopolskie"));
        e.edtPowiat->setText(QStringLiteral("Kraków"));
        e.edtGmina->setText(QStringLiteral("Kraków"));
    }
    // The first message of a validation, and whether it passed.
    std::pair<bool, QString> validate(TfrmPodatnicyEdytor& e)
    {
        // Messages from earlier calls are dropped, so the text returned belongs to this Validate
        // alone.
        messages().messages.clear();
        const bool ok = e.Validate();
        return {ok, messages().messages.isEmpty() ? QString() : messages().messages.first().text};
    }
};

} // namespace

TEST_F(TaxpayerEditor, EachCheckRefusesWithItsMessage)
{
    struct Case {
        const char* what;
        std::function<void(TfrmPodatnicyEdytor&)> change;
        const char* message;
    };
    // Each case starts from fillValid and changes one field. An empty message means validation
    // must pass with no message at all.
    const std::vector<Case> cases = {
        {"valid", [](auto&) {}, ""},
        {"no identifier", [](auto& e) { e.edtPeselNip->clear(); }, "Pole \"PESEL / NIP\" nie może być puste."},
        {"nine characters", [](auto& e) { e.edtPeselNip->setText("123456789"); },
         "Pole \"PESEL / NIP\" zawiera za mało znaków."},
        {"bad PESEL", [](auto& e) { e.edtPeselNip->setText("80010112341"); }, "Numer PESEL jest niepoprawny."},
        {"bad NIP", [](auto& e) { e.edtPeselNip->setText("1234567890"); }, "Numer NIP jest niepoprawny."},
        {"no first name", [](auto& e) { e.edtImie->setText("  "); }, "Pole \"Pierwsze imię\" nie może być puste."},
        {"short first name", [](auto& e) { e.edtImie->setText("J"); },
         "Pole \"Pierwsze imię\" musi mieć conajmniej 2 znaki."},
        {"short surname", [](auto& e) { e.edtNazwisko->setText("K "); },
         "Pole \"Nazwisko\" musi mieć conajmniej 2 znaki."},
        {"no office", [](auto& e) { e.edtUrzadSkarbowy->SetValue(""); },
         "Pole wyboru \"Urząd skarbowy\" nie może być puste."},
        {"minor", [](auto& e) { e.edDataUr_r->setEditText("2000"); },
         "Podany rok urodzenia spowoduje rozliczenie osoby niepełnoletniej."},
        {"year no number", [](auto& e) { e.edDataUr_r->setEditText(""); }, ""},
        {"no postal code", [](auto& e) { e.edtKodPocztowy->clear(); }, "Pole \"Kod pocztowy\" nie może być puste."},
        {"no post office", [](auto& e) { e.edtPoczta->clear(); }, "Pole \"Poczta\" nie może być puste."},
        {"no town", [](auto& e) { e.edtMiejscowosc->clear(); }, "Pole \"Miejscowość\" nie może być puste."},
        {"no house", [](auto& e) { e.edtNrDomu->clear(); }, "Pole \"Nr domu\" nie może być puste."},
        {"no province", [](auto& e) { e.edtWojewodztwo->setEditText(""); },
         "Pole \"Województwo\" nie może być puste."},
        {"no commune", [](auto& e) { e.edtGmina->clear(); }, "Pole \"Gmina\" nie może być puste."},
        {"foreign skips the Polish fields",
         [](auto& e) {
             // A foreign country clears the commune when its exit handler runs (see CountryRule).
             // The validation still passes, which shows the Polish-only fields are not checked
             // abroad.
             e.edtKraj->SetValue("NIEMCY");
             e.edtKrajExitControl();
         },
         ""},
    };
    for (const Case& c : cases) {
        // A new editor per case keeps one case's field state and enabled flags from leaking into
        // the next.
        TfrmPodatnicyEdytor e(programServices());
        open(e, [&] {
            fillValid(e);
            c.change(e);
            // Questions answered "Poprawię" refuse like messages.
            const auto [ok, message] = validate(e);
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.what;
            // ok must be true exactly when no message was expected; *c.message == 0 tests for an
            // empty C string.
            EXPECT_EQ(ok, *c.message == 0) << c.what;
        });
    }
}

TEST_F(TaxpayerEditor, ZapiszJakJestKeepsAFailingIdentifierOrYear)
{
    TfrmPodatnicyEdytor e(programServices());
    open(e, [&] {
        fillValid(e);
        e.edtPeselNip->setText(QStringLiteral("80010112341"));
        e.edDataUr_r->setEditText(QStringLiteral("2001"));
        // The two queued answers are used by the PESEL question and then the year question, in
        // that order. With both answered this way Validate returns true despite the bad identifier
        // and the 2001 year.
        messages().answers = {2, 2};
        EXPECT_TRUE(e.Validate());
        EXPECT_EQ(messages().texts(),
                  QStringList({QStringLiteral("Numer PESEL jest niepoprawny."),
                               QStringLiteral("Podany rok urodzenia spowoduje rozliczenie osoby niepełnoletniej.")}));
        // Only the first question's buttons are checked: the correcting choice first, then the one
        // that saves as it is.
        EXPECT_EQ(messages().messages.first().captions,
                  QStringList({QStringLiteral("Poprawię"), QStringLiteral("Zapisz jak jest")}));
    });
}

TEST_F(TaxpayerEditor, PhoneAndEmailAreCheckedOnlyWithTheOption)
{
    struct Case {
        const char *phone, *email, *message;
    };
    // The phone and e-mail checks run only while this option is set; each case reports the first
    // message or none.
    services->options.czyTelefonEmail = true;
    for (const Case& c : {Case{"0 12-345 67 89", "", ""}, Case{"12345678", "", "Niepoprawny numer telefonu"},
                          Case{"", "jan@poczta", "Niepoprawny adres e-mail"}, Case{"", "jan@poczta.pl", ""}}) {
        TfrmPodatnicyEdytor e(programServices());
        open(e, [&] {
            fillValid(e);
            e.edtTelefon->setText(QString::fromUtf8(c.phone));
            e.edtEmail->setText(QString::fromUtf8(c.email));
            EXPECT_EQ(validate(e).second, QString::fromUtf8(c.message)) << c.phone << c.email;
        });
    }
    services->options.czyTelefonEmail = false;
    // With the option off, even a two-digit phone number passes.
    TfrmPodatnicyEdytor e(programServices());
    open(e, [&] {
        fillValid(e);
        e.edtTelefon->setText(QStringLiteral("12"));
        EXPECT_TRUE(validate(e).first);
    });
}

TEST_F(TaxpayerEditor, CountryRule)
{
    struct Case {
        const char* country;
        bool poland;
    };
    // " POLSKA " and "Polska" both count as Poland, so the comparison ignores case and surrounding
    // blanks. An empty country counts as abroad.
    for (const Case& c : {Case{"Polska", true}, Case{" POLSKA ", true}, Case{"NIEMCY", false}, Case{"", false}}) {
        TfrmPodatnicyEdytor e(programServices());
        // Post office and commune are filled before the exit handler so the test can see that only
        // a foreign country empties the commune.
        e.edtPoczta->setText(QStringLiteral("Kraków"));
        e.edtGmina->setText(QStringLiteral("Kraków"));
        e.edtKraj->SetValue(QString::fromUtf8(c.country));
        e.edtKrajExitControl();
        EXPECT_EQ(e.edtPoczta->isEnabled(), c.poland) << c.country;
        EXPECT_EQ(e.edtWojewodztwo->isEnabled(), c.poland) << c.country;
        EXPECT_EQ(e.edtGmina->text().isEmpty(), !c.poland) << c.country;
        EXPECT_EQ(e.edtKodPocztowy->maxLength(), c.poland ? 6 : 10) << c.country;
        // The postal code takes letters only abroad.
        e.edtKodPocztowy->clear();
        zen::test::TypeKeys(e.edtKodPocztowy, QStringLiteral("AB-12"));
        // In Poland the letters are dropped as typed: "AB-12" becomes "-12". Abroad all five keys
        // are kept within the length of 10.
        EXPECT_EQ(e.edtKodPocztowy->text(), c.poland ? QStringLiteral("-12") : QStringLiteral("AB-12")) << c.country;
    }
}

TEST_F(TaxpayerEditor, FieldsDropKeysTheyDoNotTake)
{
    TfrmPodatnicyEdytor e(programServices());
    // Typed key by key: the surname keeps Polish letters and the hyphen but drops the apostrophe
    // and the digit. The identifier keeps only digits. The account number keeps digits and spaces
    // but drops the hyphen.
    zen::test::TypeKeys(e.edtNazwisko, QStringLiteral("Żółć-Nowak'1"));
    zen::test::TypeKeys(e.edtPeselNip, QStringLiteral("8001-0112340x"));
    zen::test::TypeKeys(e.edtNrKontaBank, QStringLiteral("12 34-5"));
    EXPECT_EQ(e.edtNazwisko->text(), QStringLiteral("Żółć-Nowak"));
    EXPECT_EQ(e.edtPeselNip->text(), QStringLiteral("80010112340"));
    EXPECT_EQ(e.edtNrKontaBank->text(), QStringLiteral("12 345"));
}

TEST_F(TaxpayerEditor, BirthDateFromAValidPeselOnly)
{
    TfrmPodatnicyEdytor e(programServices());
    // Under the PESEL standard, month 22 means February of a year in the 2000s, so 032205 gives 5
    // February 2003.
    e.edtPeselNip->setText(QStringLiteral("03220512344"));
    e.edtPeselNipExit();
    EXPECT_EQ(e.edDataUr_d->currentText(), QStringLiteral("5"));
    EXPECT_EQ(e.edDataUr_m->currentText(), QStringLiteral("2"));
    EXPECT_EQ(e.edDataUr_r->currentText(), QStringLiteral("2003"));
    // A ten-digit identifier is read as a NIP, so leaving the field keeps the date taken from the
    // earlier PESEL.
    e.edtPeselNip->setText(QStringLiteral("5260250274"));
    e.edtPeselNipExit();
    EXPECT_EQ(e.edDataUr_r->currentText(), QStringLiteral("2003"));
}

TEST_F(TaxpayerEditor, PostalCodeAgainstTheDictionary)
{
    // All four empty: filled without a question.
    {
        TfrmPodatnicyEdytor e(programServices());
        // A code typed without the hyphen, "30001", is still found in the dictionary and fills the
        // empty fields silently.
        e.edtKodPocztowy->setText(QStringLiteral("30001"));
        e.edtKodPocztowyExit();
        EXPECT_EQ(e.edtPoczta->text(), QStringLiteral("Kraków"));
        EXPECT_EQ(e.edtWojewodztwo->currentText(), QStringLiteral("małopolskie"));
        EXPECT_TRUE(messages().messages.isEmpty());
        // Agreeing fields ask nothing; six digits are not looked up.
        e.edtKodPocztowyExit();
        e.edtPowiat->setText(QStringLiteral("inny"));
        e.edtKodPocztowy->setText(QStringLiteral("300011"));
        e.edtKodPocztowyExit();
        EXPECT_TRUE(messages().messages.isEmpty());
    }
    // One differing field: a one-line question; "Tak" also empties the town,
    // street and numbers.
    TfrmPodatnicyEdytor e(programServices());
    e.edtKodPocztowy->setText(QStringLiteral("30-001"));
    e.edtPoczta->setText(QStringLiteral("Kraków"));
    e.edtGmina->setText(QStringLiteral("Kraków"));
    // Only the district differs from the dictionary row, so the question lists that one line.
    e.edtPowiat->setText(QStringLiteral("Wieliczka"));
    e.edtWojewodztwo->setEditText(QStringLiteral("małopolskie"));
    e.edtMiejscowosc->setText(QStringLiteral("Kraków"));
    e.edtUlica->setText(QStringLiteral("Długa"));
    // The single queued answer accepts the change; the test then expects the district replaced and
    // the town and street emptied.
    messages().answers = {1};
    e.edtKodPocztowyExit();
    ASSERT_EQ(messages().messages.size(), 1);
    EXPECT_EQ(messages().messages.first().text,
              QStringLiteral("Dla kodu pocztowego 30-001 znaleziono następujące różnice:\r\n\r\n"
                             "POWIAT:        Wieliczka   >>>   Kraków\r\n\r\nCzy chcesz wprowadzić zmiany?"));
    EXPECT_EQ(e.edtPowiat->text(), QStringLiteral("Kraków"));
    EXPECT_EQ(e.edtMiejscowosc->text(), QString());
    EXPECT_EQ(e.edtUlica->text(), QString());
}

TEST_F(TaxpayerEditor, NonResidentEmployeeIsAskedForTheForeignIdentity)
{
    // EmployeeMode and NonResidentDefault are set before showing, since the window title and the
    // hidden sections are checked on the first look.
    TfrmPodatnicyEdytor e(programServices());
    e.EmployeeMode = true;
    e.NonResidentDefault = true;
    e.rbRezydentNie->setChecked(true);
    open(e, [&] {
        EXPECT_EQ(e.labTytulOkna->text(), QStringLiteral("Dane pracownika"));
        EXPECT_TRUE(e.panDaneNipPesel->isHidden());
        EXPECT_TRUE(e.panDanePodatnikUS->isHidden());
        EXPECT_FALSE(e.panDanePodatnik2->isHidden());
        EXPECT_TRUE(e.panDaneCzyKonto->isHidden());
        fillValid(e);
        // Each step fixes the reported field and checks the next message. This shows the checks
        // run in order and only the first failure is reported: foreign identifier, then its
        // issuing country, then the father's name.
        EXPECT_EQ(validate(e).second, QStringLiteral("Pole \"Zagraniczny nr ident.\" nie może być puste."));
        e.edtRezydentIdent->setText(QStringLiteral("X123"));
        // Index 2 of the identifier kind is picked so that the country of issue is checked next.
        e.edtRezydentRodzajIdent->setCurrentIndex(2);
        e.edtRezydentKrajIdent->SetValue(QStringLiteral("POLSKA"));
        EXPECT_EQ(validate(e).second,
                  QStringLiteral("W polu \"Kraj wydania nr ident\" należy wybrać inny kraj niż POLSKA."));
        e.edtRezydentKrajIdent->SetValue(QStringLiteral("NIEMCY"));
        EXPECT_EQ(validate(e).second, QStringLiteral("Pole \"Imię ojca\" nie może być puste."));
        e.edtImieOjca->setText(QStringLiteral("Adam"));
        e.edtImieMatki->setText(QStringLiteral("Ewa"));
        e.edtMiejsceUrodzenia->setText(QStringLiteral("Berlin"));
        EXPECT_TRUE(validate(e).first);
    });
}

TEST_F(TaxpayerEditor, ResidenceRuleEmptiesAndDisablesTheForeignIdentity)
{
    TfrmPodatnicyEdytor e(programServices());
    e.EmployeeMode = true;
    open(e, [&] {
        EXPECT_FALSE(e.panDaneRezydentCzy->isHidden());
        EXPECT_FALSE(e.edtRezydentIdent->isEnabled());
        // Clicked with the mouse so the radio button's handlers run as for a user. Choosing "Nie"
        // enables the foreign identifier; choosing "Tak" afterwards empties it again.
        QTest::mouseClick(e.rbRezydentNie, Qt::LeftButton);
        EXPECT_TRUE(e.edtRezydentIdent->isEnabled());
        EXPECT_FALSE(e.labNipNieRezydent->isHidden());
        e.edtRezydentIdent->setText(QStringLiteral("X1"));
        QTest::mouseClick(e.rbRezydentTak, Qt::LeftButton);
        EXPECT_EQ(e.edtRezydentIdent->text(), QString());
    });
}

TEST_F(TaxpayerEditor, FixedOfficeOptionLocksTheOffice)
{
    // The office option takes precedence over the value set before opening. The replacement is
    // only checked once the window is shown.
    services->options.jedynySlusznyUS = QStringLiteral("US Warszawa-Bemowo");
    TfrmPodatnicyEdytor e(programServices());
    e.edtUrzadSkarbowy->SetValue(QStringLiteral("US Kraków-Podgórze"));
    open(e, [&] {
        EXPECT_EQ(e.edtUrzadSkarbowy->Value(), QStringLiteral("US Warszawa-Bemowo"));
        EXPECT_FALSE(e.edtUrzadSkarbowy->isEnabled());
        EXPECT_FALSE(e.edtUrzadSkarbowy->ButtonVisible());
    });
}

TEST_F(TaxpayerEditor, SectionsFollowTheCheckBoxesAndTheWindowFollowsTheSections)
{
    TfrmPodatnicyEdytor e(programServices());
    open(e, [&] {
        EXPECT_TRUE(e.panDaneKonto->isHidden());
        const int before = e.height();
        e.cbDaneCzyKonto->click();
        EXPECT_FALSE(e.panDaneKonto->isHidden());
        // The window grows by exactly the height of the panel it reveals.
        EXPECT_EQ(e.height(), before + e.panDaneKonto->height());
        // A picture of the window with the account panel shown is saved to the test artefact
        // folder.
        e.grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmPodatnicyEdytor.png"));
    });
}

TEST_F(TaxpayerEditor, TheSpouseTakesOverTheTaxpayersAddressOnlyWhenNew)
{
    // The button that copies the taxpayer's data is shown only for a new spouse record.
    for (const bool isNew : {true, false}) {
        TfrmPodatnicyEdytor e(programServices());
        e.ForSpouse = true;
        e.IsNewRecord = isNew;
        open(e, [&] { EXPECT_EQ(!e.btnWstawDanePodatnika->isHidden(), isNew); });
    }
}
