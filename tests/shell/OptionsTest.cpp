/*
 * Tests how TOpcjeProgramu reads an options file written into a temporary folder, using the local
 * helper readFrom or shelltest's writeOptions. The tests cover the defaults when no file exists
 * and how flags, numbers, addresses and '#'- or ','-separated lists are parsed. They also cover
 * the derived organisation filter, the banner order and its shuffle, and saving a single option.
 * Finally they check the thanks e-mail kept in its own file, and a new PIT-37 taking the
 * organisation number from the options given to a set through its services.
 */
#include "Cells_PIT37.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "OpcjeProgramu_U.h"
#include "QvrReport.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace cells::PIT37;

using shelltest::writeOptions;

namespace {

// Writes the lines as the options file, then reads them back into a fresh object. ReadOptions must
// succeed here because the file was just written. The object is returned by value, so each call
// starts from defaults.
TOpcjeProgramu readFrom(const QString& lines, QTemporaryDir& dir)
{
    writeOptions(dir.path(), lines);
    TOpcjeProgramu o;
    EXPECT_TRUE(o.ReadOptions(dir.path()));
    return o;
}

} // namespace

TEST(Options, MissingFileGivesEveryDefault)
{
    QTemporaryDir dir;
    TOpcjeProgramu o;
    // With no file ReadOptions returns false, but every field is still left at its default value,
    // as the checks below show.
    EXPECT_FALSE(o.ReadOptions(dir.path()));
    EXPECT_EQ(o.wersjaInfo, QStringLiteral("zwykla"));
    EXPECT_EQ(o.oppRodzajKRS, QStringLiteral("jedna"));
    EXPECT_EQ(o.oppRodzajCel, QStringLiteral("edytowalny"));
    EXPECT_EQ(o.oppSzerokoscPrzyciskuWiecej, 100);
    EXPECT_EQ(o.oppListaKRSIlePierwszychNiepowtarzalnych, 0);
    EXPECT_FALSE(o.czyDravina);
    EXPECT_TRUE(o.MakerServiceAddress.isEmpty());
    // No mail server of the maker unless the installation names one.
    EXPECT_TRUE(o.MakerSmtpServer.isEmpty());
    EXPECT_TRUE(o.MakerSupportMailbox.isEmpty());
    EXPECT_TRUE(o.MakerSecondMailbox.isEmpty());
    EXPECT_TRUE(o.MakerSmtpPassword.isEmpty());
    EXPECT_TRUE(o.emailFormularzaPodziekowan.isEmpty());
    EXPECT_TRUE(o.oppKRSFilter.isEmpty());
    // An empty option cut into a list gives one empty entry.
    EXPECT_EQ(o.oppListaKRS, QStringList{QString()});
    EXPECT_TRUE(o.kodyUSUkryte.isEmpty());
}

// Each case gets its own temporary folder, so one line's value cannot carry over into the next
// case.
TEST(Options, ValuesFollowThePlatformRules)
{
    struct Case {
        const char* line;
        std::function<void(const TOpcjeProgramu&)> check;
    };
    // A flag is true for any non-zero integer, 7 and -1 included, and false for words such as tak
    // or true. A width that is not a number keeps its default of 100. An empty value gives an
    // empty string, not the default. Text keeps non-ASCII characters as written.
    const std::vector<Case> cases = {
        {"czyDravina=1", [](const auto& o) { EXPECT_TRUE(o.czyDravina); }},
        {"czyDravina=7", [](const auto& o) { EXPECT_TRUE(o.czyDravina); }},
        {"czyDravina=-1", [](const auto& o) { EXPECT_TRUE(o.czyDravina); }},
        {"czyDravina=tak", [](const auto& o) { EXPECT_FALSE(o.czyDravina); }},
        {"czyDravina=true", [](const auto& o) { EXPECT_FALSE(o.czyDravina); }},
        {"czyDravina=0", [](const auto& o) { EXPECT_FALSE(o.czyDravina); }},
        {"oppSzerokoscPrzyciskuWiecej=abc", [](const auto& o) { EXPECT_EQ(o.oppSzerokoscPrzyciskuWiecej, 100); }},
        {"oppSzerokoscPrzyciskuWiecej=140", [](const auto& o) { EXPECT_EQ(o.oppSzerokoscPrzyciskuWiecej, 140); }},
        {"wersjaInfo=biznes", [](const auto& o) { EXPECT_EQ(o.wersjaInfo, QStringLiteral("biznes")); }},
        {"wersjaInfo=", [](const auto& o) { EXPECT_EQ(o.wersjaInfo, QString()); }},
        {"oppCel=Na leczenie Zosi – ż", [](const auto& o) { EXPECT_EQ(o.oppCel, QStringLiteral("Na leczenie Zosi – ż")); }},
        {"adresSerwisuProducenta=http://127.0.0.1:8080/", [](const auto& o) {
             // An http service address with a host and port is kept exactly as written. The next
             // case shows that an address with another scheme leaves the field empty.
             EXPECT_EQ(o.MakerServiceAddress, QStringLiteral("http://127.0.0.1:8080/")); }},
        {"adresSerwisuProducenta=file:///etc/passwd", [](const auto& o) { EXPECT_TRUE(o.MakerServiceAddress.isEmpty()); }},
        {"smtpSerwerProducenta=smtp.example.test:587", [](const auto& o) {
             EXPECT_EQ(o.MakerSmtpServer, QStringLiteral("smtp.example.test:587")); }},
        {"smtpSkrzynkaProducenta=pomoc@example.test", [](const auto& o) {
             EXPECT_EQ(o.MakerSupportMailbox, QStringLiteral("pomoc@example.test")); }},
        {"smtpDrugaSkrzynkaProducenta=druga@example.test", [](const auto& o) {
             EXPECT_EQ(o.MakerSecondMailbox, QStringLiteral("druga@example.test")); }},
        {"smtpHasloProducenta=h#s=ło", [](const auto& o) { EXPECT_EQ(o.MakerSmtpPassword, QStringLiteral("h#s=ło")); }},
        {"kodyUSKtorychMaNiebycGdyNiewidocznyFiltr=0202,0203", [](const auto& o) {
             // The tax-office codes are cut at commas into separate entries.
             EXPECT_EQ(o.kodyUSUkryte, (QStringList{QStringLiteral("0202"), QStringLiteral("0203")})); }},
        // Every piece counts, the empty one after a trailing separator too.
        {"oppCelLista=Cel A#Cel B#", [](const auto& o) {
             EXPECT_EQ(o.oppCelLista, (QStringList{QStringLiteral("Cel A"), QStringLiteral("Cel B"), QString()})); }},
        {"oppKRSNazwy=0000000001#Pierwsza;0000000002#Druga", [](const auto& o) {
             // Pairs are split at ';' and each pair's number and name at '#'. Each pair is stored
             // as number=name.
             EXPECT_EQ(o.oppKRSNazwyLista, (QStringList{QStringLiteral("0000000001=Pierwsza"),
                                                       QStringLiteral("0000000002=Druga")})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QTemporaryDir dir;
        c.check(readFrom(QString::fromUtf8(c.line), dir));
    }
}

// The filter exists only when oppCzyListaKRS is 1. Each list entry becomes (KRS = 'x'), and the
// entries are joined by or. An empty list still gives one empty entry, hence (KRS = ''). A flag of
// 0 gives an empty filter and no values.
TEST(Options, LimitedOrganisationListFilter)
{
    struct Case {
        const char* lines;
        QString filter;
        QStringList values;
    };
    const Case cases[] = {
        {"oppCzyListaKRS=1\noppListaKRS=0000012345,0000023456",
         QStringLiteral("(KRS = '0000012345') or (KRS = '0000023456')"),
         {QStringLiteral("0000012345"), QStringLiteral("0000023456")}},
        {"oppCzyListaKRS=1\noppListaKRS=", QStringLiteral("(KRS = '')"), {QString()}},
        {"oppCzyListaKRS=0\noppListaKRS=0000012345", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        QTemporaryDir dir;
        const TOpcjeProgramu o = readFrom(QString::fromUtf8(c.lines), dir);
        EXPECT_EQ(o.oppKRSFilter, c.filter);
        EXPECT_EQ(o.oppKRSFilterValues, c.values);
    }
}

TEST(Options, DescriptionsFollowTheListEntries)
{
    QTemporaryDir dir;
    const TOpcjeProgramu o = readFrom(QStringLiteral("oppListaKRS=1,2,3\noppListaKRSOpisy0=zero\noppListaKRSOpisy1=jeden\n"
                                                     "oppListaKRSOpisy2=dwa\noppListaKRSOpisy3=trzy"),
                                      dir);
    // Only as many descriptions are taken as the list has entries, counted from 0. With three
    // entries, Opisy3 is ignored.
    EXPECT_EQ(o.oppListaKRSOpisy, (QStringList{QStringLiteral("zero"), QStringLiteral("jeden"), QStringLiteral("dwa")}));
}

TEST(Options, BannersTakeTheirPlacesAndBannerElevenStaysLast)
{
    // banerCzyLosowo=0 keeps the banners in file order, so banner n lands at index n-1.
    QString lines = QStringLiteral("banerCzyLosowo=0\n");
    for (int n = 1; n <= 11; ++n)
        lines += QStringLiteral("baner%1=b%1.bmp\nbanerLink%1=http://127.0.0.1/%1\n").arg(n);
    QTemporaryDir dir;
    const TOpcjeProgramu o = readFrom(lines, dir);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(o.Banners[i].fileName, QStringLiteral("b%1.bmp").arg(i + 1));
        EXPECT_EQ(o.Banners[i].link, QStringLiteral("http://127.0.0.1/%1").arg(i + 1));
    }
    bool moved = false;
    // Over 200 shuffles, each result must be a permutation of 0..10 with 10 still last. At least
    // one round must move banner 0 away from the front.
    for (int round = 0; round < 200; ++round) {
        const auto order = TOpcjeProgramu::ShuffleBannerOrder(true);
        ASSERT_EQ(order[10], 10);
        std::array<int, 11> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 11; ++i)
            ASSERT_EQ(sorted[i], i) << "a permutation";
        moved = moved || order[0] != 0;
    }
    EXPECT_TRUE(moved);
}

TEST(Options, SaveOptionChangesOnlyTheSaveSection)
{
    QTemporaryDir dir;
    // Reading sets stosujObecnyRok from the file, but the saved flag stays false until it is set
    // and saved.
    TOpcjeProgramu o = readFrom(QStringLiteral("stosujObecnyRok=1\nczyDravina=1"), dir);
    EXPECT_TRUE(o.stosujObecnyRok);
    EXPECT_FALSE(o.stosujObecnyRokZapisany);
    o.stosujObecnyRokZapisany = true;
    o.SaveOption(QStringLiteral("stosujObecnyRok"));

    TOpcjeProgramu again;
    again.ReadOptions(dir.path());
    EXPECT_TRUE(again.stosujObecnyRok);
    EXPECT_TRUE(again.stosujObecnyRokZapisany);
    // czyDravina survives the save, which shows that other options in the file are left untouched.
    EXPECT_TRUE(again.czyDravina);

    again.stosujObecnyRok = false;
    again.stosujObecnyRokZapisany = false;
    again.SaveOption(QStringLiteral("somethingElse")); // unknown: file saved unchanged
    TOpcjeProgramu third;
    third.ReadOptions(dir.path());
    // The unknown name wrote nothing new, so the file still holds the true saved flag from before.
    EXPECT_TRUE(third.stosujObecnyRokZapisany);
}

TEST(Options, ThanksEmailIsKeptInItsOwnFile)
{
    QTemporaryDir dir;
    TOpcjeProgramu o = readFrom(QString(), dir);
    // The e-mail goes into podz.ini, apart from the options file, and ReadOptions picks it up from
    // there.
    o.StoreThanksEmail(QStringLiteral("jan@example.pl"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("podz.ini"))));
    TOpcjeProgramu again;
    again.ReadOptions(dir.path());
    EXPECT_EQ(again.emailFormularzaPodziekowan, QStringLiteral("jan@example.pl"));
}

// The calculation classes read the options of the services their set was
// given: a new return of the set is initialised with the installation's
// organisation.
TEST(Options, NewReturnTakesTheMainWindowsOrganisation)
{
    QTemporaryDir dir;
    writeOptions(dir.path(), QStringLiteral("oppNrKRS=0000012345\n"
                                            "oppListKRSCele=0000099999#Inny;0000012345#Pomoc dzieciom\n"
                                            "oppListKRSElastyczneCeleRodzaje=0000012345#lista"));
    shelltest::ProgramFolderServices s(dir.path());
    const TOpcjeProgramu& o = s.options;
    // The lookup trims the spaces around the number. Goals come from ';'-separated number#goal
    // pairs.
    EXPECT_EQ(o.GetKrsGoal(QStringLiteral(" 0000012345 ")), QStringLiteral("Pomoc dzieciom"));
    EXPECT_EQ(o.GetKrsFlexibleGoalKind(QStringLiteral("0000012345")), QStringLiteral("lista"));
    // The set reads its options through the services it is given, so its forms see this folder's
    // options.
    TKreatorDane set(s.services);
    set.SetMethod(TFillMethod::ActiveDeclarations);
    const int index = set.Forms().AddForm(FormKind::PIT37, 1, nullptr);
    ASSERT_GE(index, 0);
    TQvrReport& pit37 = *set.Forms().GetForm(index);
    // LoadData initialises the new form, and the KRS cell takes oppNrKRS from the options.
    pit37.LoadData();
    EXPECT_EQ(pit37.FindCell(kom_pit37_krs)->GetValueAsString(), QStringLiteral("0000012345"));
    // The open set's services record the initialisation in InitialisedForms.
    EXPECT_TRUE(s.openSet.InitialisedForms.contains(QStringLiteral("310")));
}
