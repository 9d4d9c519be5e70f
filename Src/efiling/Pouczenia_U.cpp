/*
 * Assembles the Polish caution texts shown before a return is sent, and records per filer and form
 * that the user chose to remember accepting one. baseText holds the wording per kind, with two
 * phrases shared by the tax returns. CautionText appends a closing sentence for a range of kinds,
 * and HasCaution only asks whether baseText has any text. TPouczeniaIni opens the scrambled
 * settings file afresh on every call and holds nothing between calls but its path.
 */
#include "Pouczenia_U.h"

#include "U_SzyfrowanyIni.h"

#include <QDir>

namespace {

// Every remembered acceptance lives in this one section, under keys built by Key.
const QString Section = QStringLiteral("pouczenia");

// Spliced after each return's opening clause; their leading and trailing spaces supply the gaps
// between the joined pieces.
const QString ExecutionTitle =
    QStringLiteral(" niniejsze zeznanie stanowi podstawę do wystawienia tytułu wykonawczego, ");
const QString EnforcementAct =
    QStringLiteral("zgodnie z przepisami ustawy z dnia 17 czerwca 1966 r. o postępowaniu egzekucyjnym w administracji ");

// A kind without a case falls to the default and gives an empty text, which HasCaution and
// CautionText both rely on.
QString baseText(TFormKind kind)
{
    switch (kind) {
    case FormKind::PIT36:
        return QStringLiteral("W przypadku niewpłacenia w obowiązujących terminach kwot z poz. 224 albo 225, 228-275 lub "
                              "wpłacenia ich w niepełnej wysokości")
            + ExecutionTitle + QStringLiteral("w tym również na odsetki od kwot wykazanych w poz. 276-323, ")
            + EnforcementAct + QStringLiteral("(Dz. U. z 2017 r. poz. 1201, z późn. zm.).");
    case FormKind::PIT36L:
        return QStringLiteral("W przypadku niewpłacenia w obowiązujących terminach kwot z poz. 56, 58-81 lub wpłacenia ich "
                              "w niepełnej wysokości")
            + ExecutionTitle + QStringLiteral("w tym również na odsetki od kwot wykazanych w poz. 82-93, ")
            + EnforcementAct + QStringLiteral("(Dz. U. z 2017 r. poz. 1201, z późn. zm.).");
    case FormKind::PIT37:
        return QStringLiteral("W przypadku niewpłacenia w obowiązującym terminie kwoty z poz. 128 lub wpłacenia jej w "
                              "niepełnej wysokości")
            + ExecutionTitle + EnforcementAct + QStringLiteral("(Dz. U. z 2017 r. poz. 1201, z późn. zm.).");
    case FormKind::PIT38:
        return QStringLiteral("W przypadku niewpłacenia w obowiązujących terminach kwot z poz. 38, 39-50 lub wpłacenia ich "
                              "w niepełnej wysokości")
            + ExecutionTitle + EnforcementAct + QStringLiteral("(Dz. U. z 2017 r. poz. 1201, z późn. zm.).");
    case FormKind::PIT39:
        return QStringLiteral("W przypadku niewpłacenia w obowiązujących terminach kwot z poz. 34, 35-46 lub wpłacenia ich "
                              "w niepełnej wysokości")
            + ExecutionTitle + EnforcementAct + QStringLiteral("(Dz. U. z 2017 r. poz. 1201, z późn. zm.).");
    case FormKind::PIT28:
        return QStringLiteral("W przypadkach niewpłacenia w obowiązujących terminach należności wynikających z poz. 119 i "
                              "121-131 lub wpłacenia ich w niepełnej wysokości")
            + ExecutionTitle + EnforcementAct + QStringLiteral("(Dz. U. z 2014 r. poz. 1619, z późn. zm.).");
    case FormKind::PITOP:
        return QStringLiteral("Złożenie oświadczenia oznacza wyrażenie zgody na przekazanie organizacji pożytku "
                              "publicznego kwoty w wysokości 1% podatku należnego.");
    case FormKind::PITWZ:
        return QStringLiteral("Jeżeli podatnik pozostaje w związku małżeńskim wniosek może być złożony wspólnie z "
                              "małżonkiem albo odrębnie przez każdego z małżonków. Wspólny wniosek małżonków podpisuje "
                              "jeden z małżonków, co traktuje się na równi ze złożeniem przez niego oświadczenia o "
                              "upoważnieniu go przez jego współmałżonka do złożenia tego wniosku. Oświadczenie to składa "
                              "się pod rygorem odpowiedzialności karnej za fałszywe zeznania.");
    case FormKind::ZAP3:
        return QStringLiteral("Składający - Formularz służy do zgłoszenia: aktualnego adresu miejsca zamieszkania (część "
                              "B.2.), danych kontaktowych (część B.3.) oraz informacji dotyczących rachunku osobistego "
                              "(część B.4.). Podstawa Prawna - Ustawa z dnia 13 października 1995 r. o zasadach ewidencji "
                              "i identyfikacji podatników i płatników (Dz. U. z 2017 r. poz. 869), zgodnie z art. 9 ust. "
                              "1d.");
    default:
        return {};
    }
}

} // namespace

bool HasCaution(TFormKind kind) { return !baseText(kind).isEmpty(); }

QString CautionText(TFormKind kind)
{
    QString text = baseText(kind);
    // The test follows the order of FormKind: every kind whose value lies from PIT36 through PIT28
    // gets the closing sentence, so reordering that enumeration changes which texts carry it.
    if (kind >= FormKind::PIT36 && kind <= FormKind::PIT28)
        text += QStringLiteral("\r\n \r\nZa podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na "
                               "uszczuplenie grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym.");
    return text;
}

QString CautionCaption(TFormKind kind)
{
    // FormDisplayNames and FormVariantNumbers are both indexed by the kind, so the kind must be a
    // valid index into each of them.
    return QStringLiteral(" ") + FormDisplayNames[kind] + QStringLiteral(" (") + QString::number(FormVariantNumbers[kind])
        + QStringLiteral(") ");
}

QString CautionRememberCaption(TFormKind kind) { return QStringLiteral("zapamiętaj dla ") + FormDisplayNames[kind]; }

// Only the path is built here; the file is not opened until Accepted or Remember is called.
TPouczeniaIni::TPouczeniaIni(const QString& programFolder)
    : m_path(QDir(programFolder).filePath(QStringLiteral("poucz.ini")))
{
}

QString TPouczeniaIni::Key(const QString& peselNip, TFormKind kind)
{
    // Joins the filer number and the form's display name with an underscore: "1234567890" and
    // "PIT-37" give "1234567890_PIT-37". The same filer and form always give the same key, so
    // remembering again overwrites one entry.
    return peselNip + QLatin1Char('_') + FormDisplayNames[kind];
}

bool TPouczeniaIni::Accepted(const QString& peselNip, TFormKind kind) const
{
    // Each call loads the file anew, so a value saved since the object was made is seen; any
    // EIniFileError from loading or reading counts as not accepted.
    try {
        TZaszyfrowaneIni ini(m_path);
        ini.Load();
        return ini.ReadBool(Section, Key(peselNip, kind), false);
    } catch (const EIniFileError&) {
        return false;
    }
}

bool TPouczeniaIni::Remember(const QString& peselNip, TFormKind kind)
{
    // The file is loaded before writing so that the other remembered keys survive the save; if
    // loading or saving throws, false is returned and nothing further is reported.
    try {
        TZaszyfrowaneIni ini(m_path);
        ini.Load();
        ini.WriteBool(Section, Key(peselNip, kind), true);
        ini.Save();
        return true;
    } catch (const EIniFileError&) {
        return false;
    }
}
