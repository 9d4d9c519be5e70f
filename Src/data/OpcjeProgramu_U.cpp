/*
 * Loads the installation's options from the encrypted ini files "opcje.ini" and "podz.ini" into a
 * TOpcjeProgramu, and writes back the few values the user can change. ReadOptions walks a table
 * that ties each key of section "opcje" to a bool, int or QString member, and reads each one with
 * the default-constructed object's value as its fallback. It then derives the lists, the banner
 * order and the KRS list condition from what it read. The KRS lookup methods parse "krs#value;..."
 * texts on every call through KrsPairedValues. SaveOption and StoreThanksEmail use the folder that
 * ReadOptions stored, so they expect it to have run first.
 */
#include "OpcjeProgramu_U.h"

#include "U_SzyfrowanyIni.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <variant>

namespace {

// Section of both files that every option key is read from; only the saved year switch uses
// section "save" instead.
const QString Section = QStringLiteral("opcje");

using OptionField = std::variant<bool TOpcjeProgramu::*, QString TOpcjeProgramu::*, int TOpcjeProgramu::*>;

// One row of the key table: the ini key and a pointer to the member it fills. The variant's
// alternative decides which Read call ReadOptions makes.
struct OptionKey {
    const char* key;
    OptionField field;
};

// Keys read generically by ReadOptions. A new plain bool, int or QString option needs only a row
// here and its member with an initialiser. Keys that need checking or splitting (the service
// address, banners, oppListaKRS, its weights, links and pictures, oppCelLista) are read separately
// and are not in this table.
const OptionKey Options[] = {
    {"smtpSerwerProducenta", &TOpcjeProgramu::MakerSmtpServer},
    {"smtpSkrzynkaProducenta", &TOpcjeProgramu::MakerSupportMailbox},
    {"smtpDrugaSkrzynkaProducenta", &TOpcjeProgramu::MakerSecondMailbox},
    {"smtpHasloProducenta", &TOpcjeProgramu::MakerSmtpPassword},
    {"banerCzyLosowo", &TOpcjeProgramu::banerCzyLosowo},
    {"czyBezLinkaLogoTorvan", &TOpcjeProgramu::czyBezLinkaLogoTorvan},
    {"czyUkrycPozyteczneProgramy", &TOpcjeProgramu::czyUkrycPozyteczneProgramy},
    {"czyDravina", &TOpcjeProgramu::czyDravina},
    {"czyInformacjeKalmora", &TOpcjeProgramu::czyInformacjeKalmora},
    {"czyUkrycFilmInstruktazowy", &TOpcjeProgramu::czyUkrycFilmInstruktazowy},
    {"czyWylaczycWiadomosciAutomatyczne", &TOpcjeProgramu::czyWylaczycWiadomosciAutomatyczne},
    {"czyWyswietlamySplashNaStarcie", &TOpcjeProgramu::czyWyswietlamySplashNaStarcie},
    {"czyBrenvikImportWysylkaMasowaPit37PitO", &TOpcjeProgramu::czyBrenvikImportWysylkaMasowaPit37PitO},
    {"stosujWysylkaMasowaEdeklaracje", &TOpcjeProgramu::stosujWysylkaMasowaEdeklaracje},
    {"edeklaracjeNipPeselDziewiatkiNieDrukuje", &TOpcjeProgramu::edeklaracjeNipPeselDziewiatkiNieDrukuje},
    {"stosujObecnyRok", &TOpcjeProgramu::stosujObecnyRok},
    {"czyTelefonEmail", &TOpcjeProgramu::czyTelefonEmail},
    {"czyWstawiacKRSHelpowy", &TOpcjeProgramu::czyWstawiacKRSHelpowy},
    {"oppCzyListaKRS", &TOpcjeProgramu::oppCzyListaKRS},
    {"oppListaKRSCzyDomyslnaWymuszaZaznaczenieNaLiscie", &TOpcjeProgramu::oppListaKRSCzyDomyslnaWymuszaZaznaczenieNaLiscie},
    {"oppCzyKRSYWazone", &TOpcjeProgramu::oppCzyKRSYWazone},
    {"oppCzyLosowyKRSInicjujacy", &TOpcjeProgramu::oppCzyLosowyKRSInicjujacy},
    {"oppListKRSCzyCeleJakoFrazy", &TOpcjeProgramu::oppListKRSCzyCeleJakoFrazy},
    {"oppCzyZgoda", &TOpcjeProgramu::oppCzyZgoda},
    {"oppCzyKRSEdytowalnyWracajacyResztaUkryta", &TOpcjeProgramu::oppCzyKRSEdytowalnyWracajacyResztaUkryta},
    {"oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem", &TOpcjeProgramu::oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem},
    {"oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem", &TOpcjeProgramu::oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem},
    {"oppCzyKRSPustyNieprawidlowy", &TOpcjeProgramu::oppCzyKRSPustyNieprawidlowy},
    {"oppCzyKRSListaLosowaCzyszczonyFiltr", &TOpcjeProgramu::oppCzyKRSListaLosowaCzyszczonyFiltr},
    {"oppKRSPominWyborPozostawPusty", &TOpcjeProgramu::oppKRSPominWyborPozostawPusty},
    {"czyEdycjaListyOPP", &TOpcjeProgramu::czyEdycjaListyOPP},
    {"czyOkrycKolumneMiastoNaLiscieOPP", &TOpcjeProgramu::czyOkrycKolumneMiastoNaLiscieOPP},
    {"czyUkrycNazweOPP", &TOpcjeProgramu::czyUkrycNazweOPP},
    {"oppCelCzyLista", &TOpcjeProgramu::oppCelCzyLista},
    {"oppCzyFrazaDlaWszystkich", &TOpcjeProgramu::oppCzyFrazaDlaWszystkich},
    {"oppCelCzyAlphaNumericWithSpace", &TOpcjeProgramu::oppCelCzyAlphaNumericWithSpace},
    {"oppCzyPrzyciskWiecej", &TOpcjeProgramu::oppCzyPrzyciskWiecej},
    {"oppCzyListaKRSLosowaWstawianaNaStaleWazona", &TOpcjeProgramu::oppCzyListaKRSLosowaWstawianaNaStaleWazona},
    {"oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow", &TOpcjeProgramu::oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow},
    {"oppCzyMorowyWyborKRS", &TOpcjeProgramu::oppCzyMorowyWyborKRS},
    {"oppCzyMoroweOpisyKRS", &TOpcjeProgramu::oppCzyMoroweOpisyKRS},
    {"oppMorowyKRSCzyDodatkowaPozycjaSwobodna", &TOpcjeProgramu::oppMorowyKRSCzyDodatkowaPozycjaSwobodna},
    {"oppMorowyCzyDomyslnyNieNaLiscie", &TOpcjeProgramu::oppMorowyCzyDomyslnyNieNaLiscie},
    {"oppCzyMorowaStrzalkaKRS", &TOpcjeProgramu::oppCzyMorowaStrzalkaKRS},
    {"oppCzyMoroweStanyCelow", &TOpcjeProgramu::oppCzyMoroweStanyCelow},
    {"oppListKRSCzyElastyczneCele", &TOpcjeProgramu::oppListKRSCzyElastyczneCele},
    {"czyInformacjaProgramWspolfinansowanoKreator", &TOpcjeProgramu::czyInformacjaProgramWspolfinansowanoKreator},
    {"czyDlaBiur", &TOpcjeProgramu::czyDlaBiur},
    {"linkLogoSplash", &TOpcjeProgramu::linkLogoSplash},
    {"linkLogoPartnerSplash", &TOpcjeProgramu::linkLogoPartnerSplash},
    {"linkLogoProgram", &TOpcjeProgramu::linkLogoProgram},
    {"linkLogoProgram2", &TOpcjeProgramu::linkLogoProgram2},
    {"linkLogoPartnerBelka", &TOpcjeProgramu::linkLogoPartnerBelka},
    {"wersjaInfo", &TOpcjeProgramu::wersjaInfo},
    {"jedynySlusznyUS", &TOpcjeProgramu::jedynySlusznyUS},
    {"jedyneSluszneWojewodztwo", &TOpcjeProgramu::jedyneSluszneWojewodztwo},
    {"jedynySlusznyPowiat", &TOpcjeProgramu::jedynySlusznyPowiat},
    {"jedynaSlusznaGmina", &TOpcjeProgramu::jedynaSlusznaGmina},
    {"podpowiedzWypelniWMiejscowosci", &TOpcjeProgramu::podpowiedzWypelniWMiejscowosci},
    {"proponowanyUSFiltr", &TOpcjeProgramu::proponowanyUSFiltr},
    {"kodyUSKtorychMaNiebycGdyNiewidocznyFiltr", &TOpcjeProgramu::kodyUSKtorychMaNiebycGdyNiewidocznyFiltr},
    {"oppRodzajKRS", &TOpcjeProgramu::oppRodzajKRS},
    {"oppNrKRS", &TOpcjeProgramu::oppNrKRS},
    {"oppKRSNazwaWyswietlana", &TOpcjeProgramu::oppKRSNazwaWyswietlana},
    {"oppListKRSCele", &TOpcjeProgramu::oppListKRSCele},
    {"oppKRSNazwy", &TOpcjeProgramu::oppKRSNazwy},
    {"oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat", &TOpcjeProgramu::oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat},
    {"oppKRSFiltrOgolny", &TOpcjeProgramu::oppKRSFiltrOgolny},
    {"oppRodzajCel", &TOpcjeProgramu::oppRodzajCel},
    {"oppCel", &TOpcjeProgramu::oppCel},
    {"oppCelFraza", &TOpcjeProgramu::oppCelFraza},
    {"oppJedenProcentNaglowek", &TOpcjeProgramu::oppJedenProcentNaglowek},
    {"oppLinkPrzyciskuWiecej", &TOpcjeProgramu::oppLinkPrzyciskuWiecej},
    {"oppNazwaPrzyciskuWiecej", &TOpcjeProgramu::oppNazwaPrzyciskuWiecej},
    {"oppMoroweStanyCelow", &TOpcjeProgramu::oppMoroweStanyCelow},
    {"oppListaKRSOpis", &TOpcjeProgramu::oppListaKRSOpis},
    {"oppListaKRSLink", &TOpcjeProgramu::oppListaKRSLink},
    {"oppPojedynczyOpisKRS", &TOpcjeProgramu::oppPojedynczyOpisKRS},
    {"oppPojedynczyLinkKRS", &TOpcjeProgramu::oppPojedynczyLinkKRS},
    {"oppListKRSElastyczneCeleRodzaje", &TOpcjeProgramu::oppListKRSElastyczneCeleRodzaje},
    {"oppSzerokoscPrzyciskuWiecej", &TOpcjeProgramu::oppSzerokoscPrzyciskuWiecej},
    {"oppListaKRSIlePierwszychNiepowtarzalnych", &TOpcjeProgramu::oppListaKRSIlePierwszychNiepowtarzalnych},
};

// Only web addresses are accepted as the service base.
QString checkedServiceAddress(const QString& text)
{
    const QUrl url(text.trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    return text.trimmed();
}

} // namespace

// Example: " a,b " becomes "a,b," and splits into "a", "b" and "", and the last is dropped, giving
// "a" and "b". A trailing separator, as in "a,", gives "a" and "". The pieces themselves are not
// trimmed.
QStringList SplitOptionList(const QString& text, QChar separator)
{
    QStringList pieces = (text.trimmed() + separator).split(separator);
    pieces.removeLast(); // the piece after the appended separator
    return pieces;
}

// Example with ';' and '#': "1#A;;2;3#B#C" gives "1=A", "2=" and "3=B#C". Only the first pair
// separator is replaced, and an item without one gets an empty value.
QStringList SplitOptionPairList(const QString& text, QChar itemSeparator, QChar pairSeparator)
{
    QStringList out;
    for (const QString& item : text.split(itemSeparator, Qt::SkipEmptyParts)) {
        const int at = item.indexOf(pairSeparator);
        out << (at < 0 ? item + u'=' : item.left(at) + u'=' + item.mid(at + 1));
    }
    return out;
}

std::array<int, TOpcjeProgramu::BannerCount> TOpcjeProgramu::ShuffleBannerOrder(bool shuffle)
{
    // Starts as the identity 0..10, which is also the result when shuffle is false.
    std::array<int, BannerCount> order{};
    for (int i = 0; i < BannerCount; ++i)
        order[i] = i;
    if (!shuffle)
        return order;
    // One generator for the program's life: a generator seeded from the clock on every call gives the same
    // order to every call within one millisecond. Random(10 - j) never reaches the last place, so banner 11 stays there.
    for (int j = 0; j < BannerCount; ++j) {
        // For j = 0 the span is 10, so k falls in 0..9; for j = 9 the span is 1 and k is 9. For j
        // = 10 the span is 0, and k stays j without calling the generator. Each of the first ten
        // places is thus filled from the places not yet fixed, in the manner of a Fisher–Yates
        // shuffle.
        const int span = BannerCount - 1 - j;
        const int k = j + (span > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(span)) : 0);
        std::swap(order[j], order[k]);
    }
    return order;
}

bool TOpcjeProgramu::ReadOptions(const QString& programFolder)
{
    // Stored first, so SaveOption and StoreThanksEmail find the folder even when the reading below
    // fails.
    OptionsFolder = programFolder;
    const QString path = QDir(programFolder).filePath(QStringLiteral("opcje.ini"));
    // Checked before loading: the return value reports only whether the file exists, not whether
    // it could be read.
    const bool present = QFileInfo::exists(path);
    // Built once, on the first call, from the member initialisers, and it supplies each key's
    // fallback. A repeated ReadOptions therefore resets a missing key to its initial value
    // (oppSzerokoscPrzyciskuWiecej to 100, oppRodzajKRS to "jedna") instead of keeping the
    // previous read.
    static const TOpcjeProgramu defaults;
    try {
        TZaszyfrowaneIni ini(path);
        ini.Load();
        for (const OptionKey& o : Options) {
            const QString key = QString::fromLatin1(o.key);
            // The lambda is instantiated once per member type. T is the member's type, so a bool
            // member is read with ReadBool, using the same member of defaults as its fallback.
            std::visit([&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    this->*member = ini.ReadBool(Section, key, defaults.*member);
                else if constexpr (std::is_same_v<T, int>)
                    this->*member = ini.ReadInteger(Section, key, defaults.*member);
                else
                    this->*member = ini.ReadString(Section, key, defaults.*member);
            }, o.field);
        }
        // Read outside the table so that the value passes checkedServiceAddress; a missing or
        // invalid address leaves the field empty.
        MakerServiceAddress = checkedServiceAddress(ini.ReadString(Section, QStringLiteral("adresSerwisuProducenta"), {}));
        // Read from section "save", not "opcje", with false as the fallback; SaveOption writes the
        // same key back.
        stosujObecnyRokZapisany = ini.ReadBool(QStringLiteral("save"), QStringLiteral("stosujObecnyRok"), false);

        // Key baner<n> fills slot order[n-1]. With shuffling off, baner1 goes to Banners[0]. With
        // it on, baner1 may land in any of slots 0..9, while baner11 always fills Banners[10].
        const auto order = ShuffleBannerOrder(banerCzyLosowo);
        for (int n = 1; n <= BannerCount; ++n) {
            TBanner& b = Banners[order[n - 1]];
            b.fileName = ini.ReadString(Section, QStringLiteral("baner%1").arg(n), {});
            b.link = ini.ReadString(Section, QStringLiteral("banerLink%1").arg(n), {});
        }

        // SplitOptionList returns at least one piece, so oppListaKRS has at least one entry, and
        // the loop below reads at least oppListaKRSOpisy0.
        oppListaKRS = SplitOptionList(ini.ReadString(Section, QStringLiteral("oppListaKRS"), {}), u',');
        oppListaKRSWagi = SplitOptionList(ini.ReadString(Section, QStringLiteral("oppListaKRSWagi"), {}), u',');
        // Cleared first because ReadOptions may run again. Descriptions are read one key per list
        // entry, oppListaKRSOpisy0 to oppListaKRSOpisy<n-1>, so after the loop both lists have the
        // same length.
        oppListaKRSOpisy.clear();
        for (int i = 0; i < oppListaKRS.size(); ++i)
            oppListaKRSOpisy << ini.ReadString(Section, QStringLiteral("oppListaKRSOpisy%1").arg(i), {});
        // Links and pictures are split at ';', unlike the KRS numbers and weights, which are split
        // at ','. oppCelLista is split at '#'.
        oppListaKRSLinki = SplitOptionList(ini.ReadString(Section, QStringLiteral("oppListaKRSLinki"), {}), u';');
        oppListaKRSLinkiDodatkowePoOpisie =
            SplitOptionList(ini.ReadString(Section, QStringLiteral("oppListaKRSLinkiDodatkowePoOpisie"), {}), u';');
        oppListaKRSObrazki = SplitOptionList(ini.ReadString(Section, QStringLiteral("oppListaKRSObrazki"), {}), u';');
        oppCelLista = SplitOptionList(ini.ReadString(Section, QStringLiteral("oppCelLista"), {}), u'#');
        // Split only when the option has text, so an empty option leaves kodyUSUkryte empty
        // instead of holding one empty code.
        kodyUSUkryte.clear();
        if (!kodyUSKtorychMaNiebycGdyNiewidocznyFiltr.isEmpty())
            kodyUSUkryte = SplitOptionList(kodyUSKtorychMaNiebycGdyNiewidocznyFiltr, u',');
        // oppKRSNazwy entries "krs#name" become "krs=name".
        oppKRSNazwyLista = SplitOptionPairList(oppKRSNazwy, u';', u'#');
        // A copy of oppListKRSCele; GetKrsGoal and GetKrsGoals read this copy.
        KrsGoals = oppListKRSCele;

        // Both are cleared so that a list switched off leaves no condition. With oppListaKRS "1,2"
        // the condition reads "(KRS = '1') or (KRS = '2')" and the values are "1" and "2".
        oppKRSFilter.clear();
        oppKRSFilterValues.clear();
        if (oppCzyListaKRS) {
            QStringList terms;
            for (const QString& krs : oppListaKRS) {
                terms << QStringLiteral("(KRS = '") + krs + QStringLiteral("')");
                oppKRSFilterValues << krs;
            }
            oppKRSFilter = terms.join(QStringLiteral(" or "));
        }
    } catch (const EIniFileError&) {
        // An unreadable file counts as a missing one: the defaults stay.
    }

    // Read in its own try, so a missing or unreadable "podz.ini" does not undo the options read
    // above. On failure the e-mail field keeps its earlier value.
    try {
        TZaszyfrowaneIni podz(QDir(programFolder).filePath(QStringLiteral("podz.ini")));
        podz.Load();
        emailFormularzaPodziekowan = podz.ReadString(Section, QStringLiteral("emailFormularzaPodziekowan"), {});
    } catch (const EIniFileError&) {
    }
    // True only when "opcje.ini" existed before loading, even if it could not be read.
    return present;
}

QStringList KrsPairedValues(const QString& list, const QString& krs)
{
    QStringList goals;
    const QString wanted = krs.trimmed();
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A piece is a KRS and a value joined by one "#"; any other is skipped.
        const int hash = entry.indexOf(QLatin1Char('#'));
        // Example for KRS "123": " 123 # a ;456#b;123#c#d;123#e" gives "a" and "e". The third
        // entry has two '#' and is skipped, and both sides of the '#' are trimmed.
        if (hash < 0 || entry.indexOf(QLatin1Char('#'), hash + 1) >= 0)
            continue;
        if (entry.left(hash).trimmed() == wanted)
            goals << entry.mid(hash + 1).trimmed();
    }
    return goals;
}

QString TOpcjeProgramu::GetKrsGoal(const QString& krs) const
{
    const QStringList goals = KrsPairedValues(KrsGoals, krs);
    // Only the first match is used when a KRS number appears more than once.
    return goals.isEmpty() ? QString() : goals.first();
}

QString TOpcjeProgramu::GetKrsFlexibleGoalKind(const QString& krs) const
{
    const QStringList kinds = KrsPairedValues(oppListKRSElastyczneCeleRodzaje, krs);
    return kinds.isEmpty() ? QString() : kinds.first();
}

// Same result as GetKrsGoal.
QString TOpcjeProgramu::GetRandomKrsGoal(const QString& krs) const { return GetKrsGoal(krs); }

// All matches in KrsGoals in text order, for a KRS number paired with several goals.
QStringList TOpcjeProgramu::GetKrsGoals(const QString& krs) const { return KrsPairedValues(KrsGoals, krs); }

QString TOpcjeProgramu::GetKrsName(const QString& krs) const
{
    // Reads the raw option text, not the "krs=name" list oppKRSNazwyLista.
    const QStringList names = KrsPairedValues(oppKRSNazwy, krs);
    return names.isEmpty() ? QString() : names.first();
}

QString TOpcjeProgramu::GetKrsGoalState(const QString& krs) const
{
    const QStringList states = KrsPairedValues(oppMoroweStanyCelow, krs);
    return states.isEmpty() ? QString() : states.first();
}

void TOpcjeProgramu::SaveOption(const QString& name)
{
    // Errors of the encrypted file are swallowed; a failed save leaves the in-memory value as it
    // is.
    try {
        // Uses OptionsFolder from ReadOptions. Before that call the folder is empty and the path
        // is relative to the working directory.
        TZaszyfrowaneIni ini(QDir(OptionsFolder).filePath(QStringLiteral("opcje.ini")));
        ini.Load();
        // Any other name writes nothing, but the file is still loaded and saved.
        if (name == QLatin1String("stosujObecnyRok"))
            ini.WriteBool(QStringLiteral("save"), QStringLiteral("stosujObecnyRok"), stosujObecnyRokZapisany);
        ini.Save();
    } catch (const EIniFileError&) {
    }
}

void TOpcjeProgramu::StoreThanksEmail(const QString& email)
{
    // Set before the write, so the field holds the new address even when "podz.ini" cannot be
    // written.
    emailFormularzaPodziekowan = email;
    try {
        TZaszyfrowaneIni ini(QDir(OptionsFolder).filePath(QStringLiteral("podz.ini")));
        ini.Load();
        ini.WriteString(Section, QStringLiteral("emailFormularzaPodziekowan"), email);
        ini.Save();
    } catch (const EIniFileError&) {
    }
}
