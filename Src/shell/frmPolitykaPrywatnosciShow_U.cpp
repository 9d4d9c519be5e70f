/*
 * Builds the privacy-policy window from fixed text. A short definitions grid names the maker and
 * the program, followed by the numbered policy in a scrolling, selectable label. The program's
 * line is filled last, with the tax year. The global pointer defined here refers to the shown
 * window and becomes null once that window is destroyed, because it is a QPointer.
 */
#include "frmPolitykaPrywatnosciShow_U.h"

#include "HouseLook_U.h"
#include "ProgramEnvironment_U.h"
#include "TorvanButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// Starts null; QPointer clears it automatically when the window it points to is deleted.
QPointer<TfrmPolitykaPrywatnosciShow> frmPolitykaPrywatnosciShow;

namespace {

// Appended to the last point of the policy as the address for questions.
const QString SupportAddress = QStringLiteral("pomoc@zenobar.pl");

} // namespace

TfrmPolitykaPrywatnosciShow::TfrmPolitykaPrywatnosciShow(TModalWindows* modal, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Polityka prywatności związana z przekazywaniem danych do sprawdzenia."), parent)
{
    setObjectName(QStringLiteral("frmPolitykaPrywatnosciShow"));
    setWindowTitle(QStringLiteral("Polityka prywatności związana z przekazywaniem danych do sprawdzenia."));
    resize(613, 561 + 26);
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    const QFont body = HouseLook::Font(QStringLiteral("Tahoma"), 12);
    const QFont bold = HouseLook::Font(QStringLiteral("Tahoma"), 12, true);
    // Every label is plain text with word wrap, so no part of the policy is read as markup. The
    // object name is set only when one is given.
    auto label = [&](const QString& text, const QFont& font, const char* name = nullptr) {
        auto* l = new QLabel(text, pnlZawartosc);
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(font);
        return l;
    };
    column->addWidget(label(QStringLiteral("Definicje:"), bold, "lDefinicje"));
    // Two columns: bold captions on the left, values on the right. Column 1 takes the extra width,
    // so long values wrap there.
    auto* definitions = new QGridLayout;
    definitions->setHorizontalSpacing(2);
    definitions->addWidget(label(QStringLiteral("Producent"), bold), 0, 0);
    definitions->addWidget(label(QStringLiteral(": Torvan, producent programu Zenobar"), body, "lNazwaProducenta"), 0, 1);
    definitions->addWidget(label(QStringLiteral("Program"), bold), 1, 0);
    // Created empty here and given its text at the end of the constructor.
    lNazwaProgramu = label(QString(), body, "lNazwaProgramu");
    definitions->addWidget(lNazwaProgramu, 1, 1);
    definitions->setColumnStretch(1, 1);
    column->addLayout(definitions);
    // The whole policy is a single label with paragraphs separated by blank lines; the support
    // address is joined after point 6 with a closing full stop.
    lTresc = label(QStringLiteral(
                       "1. Niniejsza polityka prywatności dotyczy danych, które Użytkownik przesyła Producentowi "
                       "pocztą elektroniczną za pomocą przeznaczonej do tego funkcji Programu "
                       "(„Wyślij dane do sprawdzenia”).\n\n"
                       "2. Przesyłane dane to treść wiadomości e-mail (imię i nazwisko, telefon, adres e-mail i "
                       "dodatkowe informacje), opis sytuacji, czyli treść komunikatu otrzymanego z systemu "
                       "e-Deklaracje, oraz plik XML e-deklaracji wraz z danymi autoryzującymi.\n\n"
                       "3. Dane są wysyłane wyłącznie na wyraźne żądanie Użytkownika, wyłącznie po zaakceptowaniu "
                       "przez niego niniejszej polityki prywatności i wyłącznie w celu wskazania przez Producenta "
                       "błędów, które utrudniają przyjęcie e-deklaracji przez system e-Deklaracje Ministerstwa "
                       "Finansów.\n\n"
                       "4. Producent przechowuje dane wyłącznie ze względów technicznych i wyłącznie w tym celu, nie "
                       "przetwarza ich w żaden inny sposób i usuwa je niezwłocznie po udzieleniu wyjaśnień.\n\n"
                       "5. Producent chroni dane przed dostępem osób nieupoważnionych, nie przekazuje ich osobom "
                       "trzecim i przechowuje je zgodnie z ustawą z dnia 29 sierpnia 1997 r. o ochronie danych "
                       "osobowych (tekst jednolity Dz. U. z 2002 r. Nr 101, poz. 926, z późniejszymi zmianami).\n\n"
                       "6. Pytania dotyczące niniejszej polityki prywatności prosimy kierować na adres: ")
                       + SupportAddress + u'.',
                   body, "lTresc");
    // Made selectable with the mouse so the reader can copy text, such as the address, out of the
    // policy.
    lTresc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lTresc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(pnlZawartosc);
    scroll->setObjectName(QStringLiteral("sbTresc"));
    // Resizable, so the label takes the area's width and wraps to it; only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(lTresc);
    column->addWidget(scroll, 1);
    // FormCreate: the program's name and year.
    lNazwaProgramu->setText(QStringLiteral(": Zenobar ") + QString::number(ProgramTaxYear));
}
