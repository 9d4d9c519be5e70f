// The employer editor: the person/firm rule, the checks of NIP and REGON,
// and the office and address sections that only some employer forms need.
#include "RecordsFixture.h"
#include "TorvanCombo.h"
#include "frmPracodawcyEdytor_U.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace recordstest;

namespace {

// Each test gets the records database; modal, messages() and programServices() used below come
// from it or from recordstest.
class EmployerEditor : public ::testing::Test, public RecordsDatabase {
protected:
    // Queues one answer for the next modal dialog and then shows the editor modally, so act runs
    // while the editor is open and every check in it sees the live form.
    void open(TfrmPracodawcyEdytor& e, const std::function<void()>& act)
    {
        // The dialog argument is ignored because the captured e is the same editor.
        modal.answers.push_back([&](QDialog&) { act(); });
        e.ShowModal();
    }
    // Puts the editor in firm mode and fills every field the office and address sections check, so
    // the "valid" case passes with both sections on and each other case can spoil exactly one
    // field.
    static void fillFirm(TfrmPracodawcyEdytor& e)
    {
        e.rbOsobaNieFiz->setChecked(true);
        // The handler is called by hand after setChecked so the form applies the person/firm
        // switch: the next test shows it disables the names and the birth year.
        e.rbOsobaFizClick();
        e.edtPeselNip->setText(QStringLiteral("5260250274"));
        e.edtNazwa->setText(QStringLiteral("Firma Sp. z o.o."));
        e.edtREGON->setText(QStringLiteral("123456785"));
        e.edtUrzadSkarbowy->SetValue(QStringLiteral("US Kraków-Podgórze"));
        e.edtKraj->SetValue(QStringLiteral("POLSKA"));
        // The exit handler is run after setting the country because the country decides whether
        // the Polish-only address fields are checked (see the foreign case).
        e.edtKrajExitControl();
        e.edtKodPocztowy->setText(QStringLiteral("30-001"));
        e.edtPoczta->setText(QStringLiteral("Kraków"));
        e.edtMiejscowosc->setText(QStringLiteral("Kraków"));
        e.edtNrDomu->setText(QStringLiteral("1"));
        e.edtWojewodztwo->setEditText(QStringLiteral("małopolskie"));
        e.edtPowiat->setText(QStringLiteral("Kraków"));
        e.edtGmina->setText(QStringLiteral("Kraków"));
    }
    // Returns the text of the first message Validate raised, or an empty QString if it raised
    // none; the result of Validate goes out through ok when a pointer is given.
    QString firstMessage(TfrmPracodawcyEdytor& e, bool* ok = nullptr)
    {
        // Clearing first keeps a message from an earlier Validate from being read as this one's.
        messages().messages.clear();
        const bool valid = e.Validate();
        if (ok)
            *ok = valid;
        return messages().messages.isEmpty() ? QString() : messages().messages.first().text;
    }
};

} // namespace

// Each case spoils one field of a freshly filled firm with both sections shown; an empty expected
// message means Validate must pass and raise nothing.
TEST_F(EmployerEditor, EachCheckOfAFirmWithOfficeAndAddress)
{
    struct Case {
        const char* what;
        std::function<void(TfrmPracodawcyEdytor&)> change;
        const char* message;
    };
    // For example, "123-456-785" is eleven characters, so the length message comes before any
    // digit check, while the 9- and 14-digit forms pass it; the two 14-digit values differ only in
    // their last digit, one passing the REGON check and one failing it.
    const std::vector<Case> cases = {
        {"valid", [](auto&) {}, ""},
        {"no NIP", [](auto& e) { e.edtPeselNip->clear(); }, "Pole \"NIP\" nie może być puste."},
        {"short NIP", [](auto& e) { e.edtPeselNip->setText("526025027"); }, "Pole \"NIP\" zawiera za mało znaków."},
        {"bad NIP", [](auto& e) { e.edtPeselNip->setText("5260250275"); }, "Numer NIP jest niepoprawny."},
        {"short firm", [](auto& e) { e.edtNazwa->setText("F"); }, "Pole \"Nazwa firmy\" musi mieć conajmniej 2 znaki."},
        {"no REGON", [](auto& e) { e.edtREGON->clear(); }, "Pole \"REGON\" nie może być puste."},
        {"REGON with dashes", [](auto& e) { e.edtREGON->setText("123-456-785"); },
         "Pole \"REGON\" zawiera niewłaściwą liczbę znaków."},
        {"14-digit REGON", [](auto& e) { e.edtREGON->setText("12345678512347"); }, ""},
        {"bad 14-digit REGON", [](auto& e) { e.edtREGON->setText("12345678512340"); }, "Numer REGON jest niepoprawny."},
        {"no office", [](auto& e) { e.edtUrzadSkarbowy->SetValue(""); },
         "Pole wyboru \"Urząd skarbowy\" nie może być puste."},
        {"no house", [](auto& e) { e.edtNrDomu->clear(); }, "Pole \"Nr domu\" nie może być puste."},
        {"no county", [](auto& e) { e.edtPowiat->clear(); }, "Pole \"Powiat\" nie może być puste."},
        {"foreign address skips the Polish fields",
         [](auto& e) {
             // A non-Polish country with its exit handler run makes Validate skip the Polish
             // address fields, so this case passes even though nothing else changed.
             e.edtKraj->SetValue("NIEMCY");
             e.edtKrajExitControl();
         },
         ""},
    };
    for (const Case& c : cases) {
        // A new editor for each case keeps one case's change out of the next.
        TfrmPracodawcyEdytor e(programServices());
        // Both options are set before open so the sections are shown and checked; the next test
        // shows that without them neither is asked for.
        e.ShowOffice = true;
        e.ShowAddress = true;
        open(e, [&] {
            fillFirm(e);
            c.change(e);
            bool ok = false;
            EXPECT_EQ(firstMessage(e, &ok), QString::fromUtf8(c.message)) << c.what;
            // *c.message == 0 tests for the empty string, so only cases with no expected message
            // must validate.
            EXPECT_EQ(ok, *c.message == 0) << c.what;
        });
    }
}

// A new editor starts as a natural person with both sections hidden: names are asked for and the
// firm name is disabled.
TEST_F(EmployerEditor, APersonIsAskedForNamesAndAFirmForFirmData)
{
    TfrmPracodawcyEdytor e(programServices());
    open(e, [&] {
        EXPECT_TRUE(e.panDaneUrzad->isHidden());
        EXPECT_TRUE(e.panDaneAdres->isHidden());
        EXPECT_FALSE(e.edtNazwa->isEnabled());
        EXPECT_TRUE(e.edtImie->isEnabled());
        // With the NIP filled in, the first missing field reported is the first given name.
        e.edtPeselNip->setText(QStringLiteral("5260250274"));
        EXPECT_EQ(firstMessage(e), QStringLiteral("Pole \"Pierwsze imię\" nie może być puste."));
        e.edtImie->setText(QStringLiteral("Jan"));
        e.edtNazwisko->setText(QStringLiteral("Kowalski"));
        // Without the office and address sections neither is asked for.
        bool ok = false;
        EXPECT_EQ(firstMessage(e, &ok), QString());
        EXPECT_TRUE(ok);
        // Switching to firm mode disables the names and the birth year, and the first complaint
        // moves to the firm name.
        e.rbOsobaNieFiz->setChecked(true);
        e.rbOsobaFizClick();
        EXPECT_FALSE(e.edtImie->isEnabled());
        EXPECT_FALSE(e.edDataUr_r->isEnabled());
        EXPECT_EQ(firstMessage(e), QStringLiteral("Pole \"Nazwa firmy\" nie może być puste."));
        e.grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmPracodawcyEdytor.png"));
    });
}

TEST_F(EmployerEditor, ZapiszJakJestKeepsAWrongRegon)
{
    TfrmPracodawcyEdytor e(programServices());
    open(e, [&] {
        fillFirm(e);
        e.edtREGON->setText(QStringLiteral("12345678512340"));
        // The REGON message is answered with its second choice, and Validate then passes with the
        // failing 14-digit number still in place.
        messages().answers = {2};
        EXPECT_TRUE(e.Validate());
    });
}
