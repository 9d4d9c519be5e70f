#pragma once
// What the calculation classes need of the windows around them: the main
// window's installation options and its list of initialised forms, and the
// wizard host's fill method. The windows implement these when they exist; a
// calculation without any window works on the defaults below.
#include <QString>
#include <QStringList>
#include <cstdint>

// The main window's part: option values read once at start from the
// installation's options file and the state of the open set.
class TMainWindowServices {
public:
    virtual ~TMainWindowServices() = default;

    // Initial-values keys of the open set's forms that already got them.
    QStringList InitialisedForms;

    QString oppRodzajKRS = QStringLiteral("jedna");
    QString oppNrKRS;
    bool oppCzyListaKRS = false;
    bool oppCzyLosowyKRSInicjujacy = false;
    QString NewSetKrs;
    bool oppCzyMorowyWyborKRS = false;
    QString RotatedKrs;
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

    // Before a saved set is opened: every key of kinds 0 to 41, persons 0 to
    // 2 and annex numbers 0 to 10, so that no form of the opened set gets its
    // initial values again.
    void MarkEveryFormInitialised();

    // The goal paired with the KRS number in KrsGoals (first match after
    // trimming), empty when there is none.
    virtual QString GetKrsGoal(const QString& krs) const;
    // The kind of flexible goal of a KRS number ("lista" among others).
    virtual QString GetKrsFlexibleGoalKind(const QString& krs) const;
    // The first goal paired with the KRS number.
    virtual QString GetRandomKrsGoal(const QString& krs) const;
};

// The values paired with a KRS number in an option text of "krs#value"
// entries separated by ";" (KRS numbers compared trimmed), in text order.
QStringList KrsPairedValues(const QString& list, const QString& krs);

// The main window's services: the registered ones, or a default instance
// with the default options while no main window exists.
TMainWindowServices& MainWindowServices();
void SetMainWindowServices(TMainWindowServices* services);

// The wizard host's part.
class TWizardHostServices {
public:
    virtual ~TWizardHostServices() = default;
    // The fill method of the host's data tree; 0 when it has none.
    virtual std::uint8_t GetMode() const = 0;
};

// The registered wizard host, or nullptr.
TWizardHostServices* WizardHostServices();
void SetWizardHostServices(TWizardHostServices* host);
// The host's fill method. Without a host window (tests, the bulk import's
// machinery) the fill method of `set`, the set being computed, stands in,
// since the host's data tree is that set; 0 without either.
class TKreatorDane;
std::uint8_t WizardHostMode(TKreatorDane* set);
