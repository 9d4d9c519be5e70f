#pragma once
// The statutory cautions asked before a return is sent, and the acceptances
// the user asked to be remembered (one per filer and form) in the program
// folder's scrambled settings file "poucz.ini".
#include "FormKinds_U.h"

#include <QString>

// The kinds that get a caution.
bool HasCaution(TFormKind kind);
// The caution text of the kind, with the closing sentence of the main
// returns; empty for a kind without one.
QString CautionText(TFormKind kind);
// The window caption: " PIT-37 (24) ".
QString CautionCaption(TFormKind kind);
// The caption of the box that remembers the acceptance.
QString CautionRememberCaption(TFormKind kind);

class TPouczeniaIni {
public:
    explicit TPouczeniaIni(const QString& programFolder);

    // Whether the acceptance of the kind for the filer was remembered; a
    // missing or unreadable file remembers nothing.
    bool Accepted(const QString& peselNip, TFormKind kind) const;
    // Remembers it; false when the file cannot be written.
    bool Remember(const QString& peselNip, TFormKind kind);

    static QString Key(const QString& peselNip, TFormKind kind);

private:
    QString m_path;
};
