// The rotation of the installation's proposed organisations across new sets
// and runs of the program ("gen.ini", "gen_seed.ini"), and the look-ups that
// pair a KRS with its goal, name and goal state.
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "RotacjaKrs_U.h"
#include "U_SzyfrowanyIni.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KrsRotation : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.oppListaKRS = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        options.oppCzyListaKRSLosowaWstawianaNaStaleWazona = true;
    }
    // One new set: a fresh rotation as each run of the program makes it.
    QString newSet()
    {
        TRotacjaKrs rotation(dir.path(), options, openSet);
        rotation.Random = [this](int m) { return m > 0 ? int(random.bounded(m)) : 0; };
        rotation.RotateKrs();
        return options.oppCzyMorowyWyborKRS ? openSet.RotatedKrs : options.oppNrKRS;
    }
    QStringList seedOrder()
    {
        TRotacjaKrs rotation(dir.path(), options, openSet);
        rotation.ReadSeedList();
        return rotation.SeedList;
    }

    QTemporaryDir dir;
    TOpcjeProgramu options;
    TOpenSetState openSet;
    QRandomGenerator random{20170};
};

// Every order hands each organisation out once; a used-up order is followed
// by one that starts with the seed's next entry; a used-up seed by a new one.
TEST_F(KrsRotation, EachOrderHandsEveryOrganisationOutOnceAndTheSeedStartsTheNext)
{
    for (int round = 0; round < 4; ++round) {
        QStringList handed;
        for (int i = 0; i < 3; ++i)
            handed << newSet();
        const QStringList seed = seedOrder();
        ASSERT_EQ(seed.size(), 3);
        EXPECT_EQ(QSet<QString>(handed.begin(), handed.end()), (QSet<QString>{"A", "B", "C"})) << round;
        // The order of this round began with the seed's entry of this round.
        EXPECT_EQ(handed.first(), seed[round % 3]) << round;
    }
    // Both files are kept scrambled in the folder.
    QFile gen(dir.filePath(QStringLiteral("gen.ini")));
    ASSERT_TRUE(gen.open(QIODevice::ReadOnly));
    EXPECT_FALSE(gen.readAll().contains("krs0"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("gen_seed.ini"))));
}

// With proposals, the installation's own organisation is never the proposed
// one; the other proposals leave out the proposed one; an opened set gets
// the proposal back without moving the rotation; a goal phrase follows it.
TEST_F(KrsRotation, ProposalsSkipTheDefaultAndAnOpenedSetMovesNothing)
{
    options.oppCzyListaKRSLosowaWstawianaNaStaleWazona = false;
    options.oppCzyMorowyWyborKRS = true;
    options.oppNrKRS = QStringLiteral("B");
    options.oppListaKRSIlePierwszychNiepowtarzalnych = 3;
    options.oppListKRSCzyCeleJakoFrazy = true;
    options.oppCel = QStringLiteral("stary cel");
    options.KrsGoals = QStringLiteral("A#na szkołę;C#na schronisko");
    for (int i = 0; i < 8; ++i) {
        const QString krs = newSet();
        ASSERT_NE(krs, QStringLiteral("B")) << i;
        ASSERT_FALSE(krs.isEmpty());
        EXPECT_FALSE(openSet.RotationOffsets.contains(QString::number(options.oppListaKRS.indexOf(krs))));
        EXPECT_EQ(openSet.RotationOffsets.size(), 2);
        EXPECT_EQ(openSet.RotatedKrsGoalIndex, 0);
        EXPECT_EQ(options.oppCelFraza, krs == QLatin1String("A") ? QStringLiteral("na szkołę") : QStringLiteral("na schronisko"));
        EXPECT_TRUE(options.oppCel.isEmpty());
    }
    const QString last = openSet.RotatedKrs;
    QFile gen(dir.filePath(QStringLiteral("gen.ini")));
    ASSERT_TRUE(gen.open(QIODevice::ReadOnly));
    const QByteArray before = gen.readAll();
    gen.close();
    openSet.RotatedKrs.clear();
    TRotacjaKrs(dir.path(), options, openSet).RestoreRotatedKrs();
    EXPECT_EQ(openSet.RotatedKrs, last);
    ASSERT_TRUE(gen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gen.readAll(), before);
}

// A list of nothing but the default organisation gives no proposal and ends.
TEST_F(KrsRotation, AListOfOnlyTheDefaultEnds)
{
    options.oppCzyListaKRSLosowaWstawianaNaStaleWazona = false;
    options.oppCzyMorowyWyborKRS = true;
    options.oppListaKRS = {QStringLiteral("B")};
    options.oppNrKRS = QStringLiteral("B");
    newSet();
    EXPECT_TRUE(openSet.RotatedKrs.isEmpty());
}

// The pairs of the options: the first pair of a KRS, trimmed; a piece
// without exactly one "#" is skipped.
TEST(KrsPairs, FirstPairOfTheTrimmedKrsAndBrokenPiecesSkipped)
{
    TOpcjeProgramu o;
    o.KrsGoals = QStringLiteral(" 0000012345 #pierwszy;0000012345#drugi;0000012345#a#b;0000054321;0000054321#inny");
    o.oppKRSNazwy = QStringLiteral("0000012345#Fundacja");
    o.oppMoroweStanyCelow = QStringLiteral("0000012345#staly");
    EXPECT_EQ(o.GetKrsGoal(QStringLiteral("0000012345 ")), QStringLiteral("pierwszy"));
    EXPECT_EQ(o.GetKrsGoals(QStringLiteral("0000012345")), (QStringList{"pierwszy", "drugi"}));
    EXPECT_EQ(o.GetKrsGoal(QStringLiteral("0000054321")), QStringLiteral("inny"));
    EXPECT_EQ(o.GetKrsGoal(QStringLiteral("12345")), QString()) << "compared as given, not padded";
    EXPECT_EQ(o.GetKrsName(QStringLiteral("0000012345")), QStringLiteral("Fundacja"));
    EXPECT_EQ(o.GetKrsGoalState(QStringLiteral("0000012345")), QStringLiteral("staly"));
    EXPECT_EQ(o.GetKrsGoalState(QStringLiteral("0000054321")), QString());
}

} // namespace
