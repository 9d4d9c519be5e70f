// Every step class that the wizard's steps name is one the program
// registers: a steering step looks its follow-ups up by class name and
// silently leaves out a class it cannot find, so a misspelt or unbuilt step
// would vanish from the path without a word. The names are read from the
// sources of the wizard and its steps, so that a new steering table is
// walked as soon as it is written.
#include "StepClasses_U.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Step classes that the steering tables already name while the steps
// themselves are still being built elsewhere. Each entry goes when its step
// is registered; the test fails for an entry that is registered already or
// that no source names any more, so the list cannot outlive its reason.
const std::vector<const char*> StillExpected = {};

// Every step class named in the sources under the folder, with the first
// file that names it: as a text ("TfmKreatorKrok_Pit11") or as a class
// handed to the step list (StepClassOf<TfmKreatorKrok_Pit11>).
std::map<QString, QString> namedStepClasses(const QString& folder)
{
    static const QRegularExpression literal(QStringLiteral("\"(TfmKreatorKrok(?:Sterujacy)?_[A-Za-z0-9_]+)\""));
    static const QRegularExpression handed(QStringLiteral("StepClassOf<(TfmKreatorKrok(?:Sterujacy)?_[A-Za-z0-9_]+)>"));
    std::map<QString, QString> out;
    QDirIterator it(folder, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression* re : {&literal, &handed}) {
            auto matches = re->globalMatch(text);
            while (matches.hasNext())
                out.emplace(matches.next().captured(1), QDir(folder).relativeFilePath(path));
        }
    }
    return out;
}

class SteeringTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        named = namedStepClasses(zen::test::sourceDir() + QStringLiteral("/Src/wizard"));
        for (const char* name : StillExpected)
            expected.insert(QString::fromLatin1(name));
    }
    std::map<QString, QString> named;
    QSet<QString> expected;
};

} // namespace

TEST_F(SteeringTables, EveryNamedStepClassIsRegistered)
{
    // The reading itself: the income-source summary's own table is found.
    ASSERT_GT(named.size(), 30u);
    ASSERT_EQ(named.count(QStringLiteral("TfmKreatorKrok_SumaZaliczek")), 1u);
    for (const auto& [name, file] : named)
        if (!expected.contains(name))
            EXPECT_NE(FindStepClass(name), nullptr)
                << name.toStdString() << " (named in " << file.toStdString() << ") is not a registered step class";
}

TEST_F(SteeringTables, TheListOfStepsStillExpectedIsTrue)
{
    for (const QString& name : expected) {
        EXPECT_EQ(FindStepClass(name), nullptr)
            << name.toStdString() << " is registered now: take it off the list of steps still expected";
        EXPECT_EQ(named.count(name), 1u) << name.toStdString() << " is named nowhere: take it off the list";
    }
}
