#pragma once
// The installation's options: read once from "opcje.ini" (section "opcje")
// and "podz.ini" in the program folder, kept in fields that the rest of the
// program reads. The application owns the one instance of a run and hands it
// out through the program's services (ProgramServices_U.h).
#include <QString>
#include <QStringList>
#include <array>

// One entry of the banner strip: file name in the folder "img" and its link.
struct TBanner {
    QString fileName;
    QString link;
};

// Cuts the trimmed text, with one separator appended, at every separator;
// every piece is kept, empty ones too (so an empty text gives one empty piece).
QStringList SplitOptionList(const QString& text, QChar separator);
// "name#value;name#value" -> {"name=value", ...}; empty items are skipped.
QStringList SplitOptionPairList(const QString& text, QChar itemSeparator, QChar pairSeparator);

// The values paired with a KRS number in an option text of "krs#value"
// entries separated by ";" (KRS numbers compared trimmed), in text order.
QStringList KrsPairedValues(const QString& list, const QString& krs);

class TOpcjeProgramu {
public:
    static constexpr int BannerCount = 11;

    // Reads "opcje.ini" and "podz.ini" of the folder into the fields; missing
    // files or keys give the defaults. Returns false when "opcje.ini" is missing.
    bool ReadOptions(const QString& programFolder);
    // Writes a saved option back to "opcje.ini"; only "stosujObecnyRok" is known.
    void SaveOption(const QString& name);
    void StoreThanksEmail(const QString& email);
    // The banner order 0..10 with banner 11 always last (shuffled when asked).
    static std::array<int, BannerCount> ShuffleBannerOrder(bool shuffle);

    // The goal paired with the KRS number in KrsGoals (first match after
    // trimming), empty when there is none.
    QString GetKrsGoal(const QString& krs) const;
    // The kind of flexible goal paired with a KRS number in
    // "oppListKRSElastyczneCeleRodzaje" ("lista" among others).
    QString GetKrsFlexibleGoalKind(const QString& krs) const;
    // The first goal paired with the KRS number.
    QString GetRandomKrsGoal(const QString& krs) const;
    // Every goal paired with the KRS number, in the option's order.
    QStringList GetKrsGoals(const QString& krs) const;
    // The name paired with the KRS number in "oppKRSNazwy".
    QString GetKrsName(const QString& krs) const;
    // The goal state paired with the KRS number in "oppMoroweStanyCelow".
    QString GetKrsGoalState(const QString& krs) const;

    QString OptionsFolder; // program folder the options came from

    // Base address of the maker's web services (news, notices, update check):
    // key "adresSerwisuProducenta"; empty means every call is skipped.
    QString MakerServiceAddress;

    // The maker's mail server that error reports go through (keys
    // "smtpSerwerProducenta": "host", "host:port" or "smtps://host:port";
    // "smtpSkrzynkaProducenta": the support mailbox, sender, first recipient
    // and user name; "smtpDrugaSkrzynkaProducenta": the second recipient;
    // "smtpHasloProducenta": the mailbox's password). None has a value unless
    // the installation gives one; the password is handed to the mail layer
    // only, never shown or logged.
    QString MakerSmtpServer;
    QString MakerSupportMailbox;
    QString MakerSecondMailbox;
    QString MakerSmtpPassword;

    // The options the calculation classes read.
    QString oppRodzajKRS = QStringLiteral("jedna");
    QString oppNrKRS;
    bool oppCzyListaKRS = false;
    bool oppCzyLosowyKRSInicjujacy = false;
    bool oppCzyMorowyWyborKRS = false;
    bool oppMorowyCzyDomyslnyNieNaLiscie = false;
    bool oppListKRSCzyCeleJakoFrazy = false;
    bool oppListKRSCzyElastyczneCele = false;
    bool oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow = false;
    bool oppCzyFrazaDlaWszystkich = false;
    bool oppCzyZgoda = false;
    QString oppRodzajCel = QStringLiteral("edytowalny");
    QString oppCel;
    QString oppCelFraza;
    bool stosujObecnyRok = false;
    // KRS numbers and their goals: "krs#goal" entries separated by ";".
    QString KrsGoals;

    bool banerCzyLosowo = false;
    bool czyBezLinkaLogoTorvan = false;
    bool czyUkrycPozyteczneProgramy = false;
    bool czyDravina = false;
    bool czyInformacjeKalmora = false;
    bool czyUkrycFilmInstruktazowy = false;
    bool czyWylaczycWiadomosciAutomatyczne = false;
    bool czyWyswietlamySplashNaStarcie = false;
    bool czyBrenvikImportWysylkaMasowaPit37PitO = false;
    bool stosujWysylkaMasowaEdeklaracje = false;
    bool edeklaracjeNipPeselDziewiatkiNieDrukuje = false;
    bool czyTelefonEmail = false;
    bool czyWstawiacKRSHelpowy = false;
    bool oppListaKRSCzyDomyslnaWymuszaZaznaczenieNaLiscie = false;
    bool oppCzyKRSYWazone = false;
    bool oppCzyKRSEdytowalnyWracajacyResztaUkryta = false;
    bool oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem = false;
    bool oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem = false;
    bool oppCzyKRSPustyNieprawidlowy = false;
    bool oppCzyKRSListaLosowaCzyszczonyFiltr = false;
    bool oppKRSPominWyborPozostawPusty = false;
    bool czyEdycjaListyOPP = false;
    bool czyOkrycKolumneMiastoNaLiscieOPP = false;
    bool czyUkrycNazweOPP = false;
    bool oppCelCzyLista = false;
    bool oppCelCzyAlphaNumericWithSpace = false;
    bool oppCzyPrzyciskWiecej = false;
    bool oppCzyListaKRSLosowaWstawianaNaStaleWazona = false;
    bool oppCzyMoroweOpisyKRS = false;
    bool oppMorowyKRSCzyDodatkowaPozycjaSwobodna = false;
    bool oppCzyMorowaStrzalkaKRS = false;
    bool oppCzyMoroweStanyCelow = false;
    bool czyInformacjaProgramWspolfinansowanoKreator = false;
    bool czyDlaBiur = false;
    QString linkLogoSplash;
    QString linkLogoPartnerSplash;
    QString linkLogoProgram;
    QString linkLogoProgram2;
    QString linkLogoPartnerBelka;
    QString wersjaInfo = QStringLiteral("zwykla");
    QString jedynySlusznyUS;
    QString jedyneSluszneWojewodztwo;
    QString jedynySlusznyPowiat;
    QString jedynaSlusznaGmina;
    QString podpowiedzWypelniWMiejscowosci;
    QString proponowanyUSFiltr;
    QString kodyUSKtorychMaNiebycGdyNiewidocznyFiltr;
    QString oppKRSNazwaWyswietlana;
    QString oppListKRSCele;
    QString oppKRSNazwy;
    QString oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat;
    QString oppKRSFiltrOgolny;
    QString oppJedenProcentNaglowek;
    QString oppLinkPrzyciskuWiecej;
    QString oppNazwaPrzyciskuWiecej;
    QString oppMoroweStanyCelow;
    QString oppListaKRSOpis;
    QString oppListaKRSLink;
    QString oppPojedynczyOpisKRS;
    QString oppPojedynczyLinkKRS;
    QString oppListKRSElastyczneCeleRodzaje;
    int oppSzerokoscPrzyciskuWiecej = 100;
    int oppListaKRSIlePierwszychNiepowtarzalnych = 0;

    // Section "save" of opcje.ini: the user's saved choice of the year switch.
    bool stosujObecnyRokZapisany = false;
    // "podz.ini": the e-mail address given on the thank-you page.
    QString emailFormularzaPodziekowan;

    std::array<TBanner, BannerCount> Banners;

    // Lists made from the options.
    QStringList oppListaKRS;
    QStringList oppListaKRSWagi;
    QStringList oppListaKRSOpisy;
    QStringList oppListaKRSLinki;
    QStringList oppListaKRSLinkiDodatkowePoOpisie;
    QStringList oppListaKRSObrazki;
    QStringList oppCelLista;
    QStringList kodyUSUkryte;
    QStringList oppKRSNazwyLista;
    // Condition of the limited organisation list: one "(KRS = '<k>')" term per
    // entry of oppListaKRS joined with " or ". It is only ever handed to the
    // database module's condition parser, which binds the values; the values
    // themselves, in list order, are in oppKRSFilterValues.
    QString oppKRSFilter;
    QStringList oppKRSFilterValues;
};
