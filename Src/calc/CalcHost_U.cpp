#include "CalcHost_U.h"

#include "KreatorDane_U.h"

namespace {
TMainWindowServices* g_main = nullptr;
TWizardHostServices* g_host = nullptr;

} // namespace

QStringList KrsPairedValues(const QString& list, const QString& krs)
{
    QStringList goals;
    const QString wanted = krs.trimmed();
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int hash = entry.indexOf(QLatin1Char('#'));
        if (hash < 0)
            continue;
        if (entry.left(hash).trimmed() == wanted)
            goals << entry.mid(hash + 1).trimmed();
    }
    return goals;
}

void TMainWindowServices::MarkEveryFormInitialised()
{
    InitialisedForms.clear();
    for (int kind = 0; kind <= 41; ++kind)
        for (int person = 0; person <= 2; ++person)
            for (int number = 0; number <= 10; ++number)
                InitialisedForms << QString::number(kind) + QString::number(person) + QString::number(number);
}

QString TMainWindowServices::GetKrsGoal(const QString& krs) const
{
    const QStringList goals = KrsPairedValues(KrsGoals, krs);
    return goals.isEmpty() ? QString() : goals.first();
}

QString TMainWindowServices::GetKrsFlexibleGoalKind(const QString&) const { return {}; }

QString TMainWindowServices::GetRandomKrsGoal(const QString& krs) const { return GetKrsGoal(krs); }

TMainWindowServices& MainWindowServices()
{
    static TMainWindowServices defaults;
    return g_main ? *g_main : defaults;
}

void SetMainWindowServices(TMainWindowServices* services) { g_main = services; }

TWizardHostServices* WizardHostServices() { return g_host; }

void SetWizardHostServices(TWizardHostServices* host) { g_host = host; }

std::uint8_t WizardHostMode(TKreatorDane* set)
{
    if (g_host)
        return g_host->GetMode();
    return set ? set->GetMethod() : 0;
}
