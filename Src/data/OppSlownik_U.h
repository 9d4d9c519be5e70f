#pragma once
// The public-benefit organisations of the dictionary SLOW_OPP as the 1%
// windows and steps use them: the KRS number in the one shape the cells, the
// set's keys and the dictionary keep, the look-up of an organisation, adding
// and changing one, and the consent captions.
#include <QString>

class TdmBazaDanych;
class TOpcjeProgramu;

// The KRS trimmed and left-padded with "0" to ten digits; empty for a blank.
QString PadKrs(const QString& krs);

// The name of the organisation whose KRS equals `krs` exactly as given;
// false when the dictionary does not hold it (or is not open).
bool FindOppName(TdmBazaDanych* database, const QString& krs, QString* name = nullptr);

// One organisation added to the dictionary (its id in `id`), or changed.
bool InsertOpp(TdmBazaDanych& database, const QString& name, const QString& krs, qint64* id, QString* error);
bool UpdateOpp(TdmBazaDanych& database, qint64 id, const QString& name, const QString& krs, QString* error);

// Whether the organisation list offers adding and changing organisations:
// when the installation says so, and always when it names no organisation
// of its own (the dictionary ships empty, so the user's own organisations
// are the only ones there are).
bool OppListEditable(const TOpcjeProgramu& options);
// Whether the KRS may be typed by hand where the list drops down: in an
// office installation, and in one that names no organisation of its own.
bool OppKrsTypable(const TOpcjeProgramu& options);
// One organisation of the installation: its number stands fixed.
bool OppSingleFixed(const TOpcjeProgramu& options);

// The KRS of the partner organisation whose consent reads differently; empty
// here, so the plain consent caption always applies.
extern const QString ValkorKrs;
inline const QString ConsentCaption =
    QStringLiteral("Wyrażam zgodę na przekazanie OPP swojego imienia, nazwiska i adresu wraz z informacją o kwocie 1%.");
inline const QString ValkorConsentCaption = QStringLiteral("Wyrażam zgodę na przetwarzanie danych określonych");
// Whether the KRS, padded, is the partner organisation's.
bool IsValkorKrs(const QString& krs);

// The messages of the 1% windows.
inline const QString UnknownKrsRestorePrevious =
    QStringLiteral("Wpisano nieistniejący nr KRS.\r\n\r\nZostanie przywrócony poprzedni.");
inline const QString UnknownKrsRestoreDefault =
    QStringLiteral("Wpisano nieistniejący nr KRS.\r\n\r\nZostanie przywrócony domyślny.");
inline const QString EmptyKrsRestorePrevious = QStringLiteral("Nie podano numeru KRS.\r\n\r\nZostanie przywrócony poprzedni.");
inline const QString InvalidKrsTryAgain = QStringLiteral(
    "Wpisano nieprawidłowy nr KRS.\r\n\r\nSpróbuj ponownie lub przekaż swój 1% na rzecz Organizacji z proponowanej listy.");
inline const QString OrganisationChangedTo = QStringLiteral("Zmieniono organizację na: ");
