/*
 * Keeps the transfer slip's settings, fills a slip from a declaration set and builds its print
 * job, and splits names and addresses into the slip's two lines. Settings go under the slip
 * window's name followed by the setting's own name. PrepareSlip takes the recipient from the set's
 * tax office looked up in the office dictionary and the payer from the set's global fields, then
 * fills the slip. PrepareSlipJob runs PrepareSlip, gives the job one global margin row, adds the
 * slip's report and hides the copies beyond the chosen count. SplitAddressLines decides which
 * pieces share a line from fixed length limits.
 */
#include "DrukPrzelew_U.h"

#include "DrukZadanie_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "TaxScale_U.h"
#include "dmBazaDanych_U.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

// ---------------------------------------------------------------- settings

namespace {

QString key(const char* name)
{
    // Every slip setting key is the slip window's name, "_" and the setting's name.
    return SlipWindowName + QLatin1Char('_') + QLatin1String(name);
}

QString read(TdmBazaDanych* database, const char* name, const QString& fallback)
{
    return database ? database->ReadSetting(key(name), fallback) : fallback;
}

bool readFlag(TdmBazaDanych* database, const char* name, bool fallback)
{
    return read(database, name, fallback ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

int readInt(TdmBazaDanych* database, const char* name, int fallback)
{
    bool ok = false;
    const int value = read(database, name, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

const char* copiesKey(int printKind)
{
    // The copy count is kept separately per print kind: kind 1 under "_2", every other kind under
    // "_1".
    return printKind == 1 ? "OpcIloscEgzemplarzy_2" : "OpcIloscEgzemplarzy_1";
}

const QStringList& defaultPartNames()
{
    static const QStringList names{ QStringLiteral("banku zobowiązanego"), QStringLiteral("banku odbiorcy"),
                                    QStringLiteral("zobowiązanego"), QStringLiteral("odbiorcy") };
    return names;
}

} // namespace

const QStringList& DefaultSlipPartNames()
{
    return defaultPartNames();
}

int MaxSlipCopies(int printKind)
{
    // Print kind 1 allows up to 2 copies, any other kind up to 4.
    return printKind == 1 ? 2 : 4;
}

void LoadSlipOptions(TdmBazaDanych* database, TPrzelew& slip, TDrukPrzelewWybor& choice)
{
    // Any stored kind outside 0..1 is pulled into range.
    choice.PrintKind = std::clamp(readInt(database, "edtRodzajDruku", 0), 0, 1);
    // "Wpłata" is chosen unless "Przelew" was stored as chosen.
    choice.Cash = !readFlag(database, "rbTypPrzelew", false);
    slip.SetOption(PrzelewOpcja::Kosteczki, readFlag(database, "OpcKosteczki", false));
    slip.SetOption(PrzelewOpcja::DuzeLitery, readFlag(database, "OpcDuzeLitery", false));
    slip.SetOption(PrzelewOpcja::ZadrukWP, readFlag(database, "OpcZadrukWP", true));
    slip.SetOption(PrzelewOpcja::Gwiazdki, readFlag(database, "OpcGwiazdkiPrzyKwocie", true));
    slip.SetField(PrzelewPole::FormatDaty, read(database, "OpcFormatDaty", QStringLiteral("dd-mm-rrrr")));
    slip.SetField(PrzelewPole::Waluta, read(database, "OpcWaluta", QStringLiteral("PLN")));
    slip.SetField(PrzelewPole::WalutaCzysta, read(database, "OpcWalutaCzysta", QStringLiteral("PLN")));
    slip.SetNumber(PrzelewLiczba::MarginesLewy, readInt(database, "OpcMarginesLewo", 10));
    slip.SetNumber(PrzelewLiczba::MarginesGorny, readInt(database, "OpcMarginesGora", 10));
    slip.SetNumber(PrzelewLiczba::Odstep, readInt(database, "OpcMarginesOdstep", 5));
    // The default copy count is the kind's maximum; the stored count is not checked here, only
    // when the job is built.
    slip.SetNumber(PrzelewLiczba::Egzemplarze,
                   readInt(database, copiesKey(choice.PrintKind), MaxSlipCopies(choice.PrintKind)));
    const QString names = database ? database->ReadSettingMemo(key("OpcDlaKogo"), defaultPartNames().join(QStringLiteral("\r\n")))
                                   : defaultPartNames().join(QStringLiteral("\r\n"));
    // Empty lines are kept here, so each name stays at its position, and a missing line gives an
    // empty name, e.g. "a\r\n\r\nc" gives "a", "", "c", "".
    const QStringList lines = names.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (int i = 0; i < 4; ++i)
        slip.SetPartName(i, lines.value(i));
}

void SaveSlipOptions(TdmBazaDanych* database, const TPrzelew& slip, const TDrukPrzelewWybor& choice)
{
    if (!database)
        return;
    auto write = [&](const char* name, const QString& value) { database->WriteSetting(key(name), value); };
    write("edtRodzajDruku", QString::number(choice.PrintKind));
    // Both type flags are written, though LoadSlipOptions reads only "rbTypPrzelew".
    write("rbTypWplata", flag(choice.Cash));
    write("rbTypPrzelew", flag(!choice.Cash));
    write("OpcKosteczki", flag(slip.GetOption(PrzelewOpcja::Kosteczki)));
    write("OpcDuzeLitery", flag(slip.GetOption(PrzelewOpcja::DuzeLitery)));
    write("OpcZadrukWP", flag(slip.GetOption(PrzelewOpcja::ZadrukWP)));
    write("OpcGwiazdkiPrzyKwocie", flag(slip.GetOption(PrzelewOpcja::Gwiazdki)));
    write("OpcFormatDaty", slip.GetField(PrzelewPole::FormatDaty));
    write("OpcWaluta", slip.GetField(PrzelewPole::Waluta));
    write("OpcWalutaCzysta", slip.GetField(PrzelewPole::WalutaCzysta));
    write("OpcMarginesLewo", QString::number(slip.GetNumber(PrzelewLiczba::MarginesLewy)));
    write("OpcMarginesGora", QString::number(slip.GetNumber(PrzelewLiczba::MarginesGorny)));
    write("OpcMarginesOdstep", QString::number(slip.GetNumber(PrzelewLiczba::Odstep)));
    // Only the current kind's copy count is written; the other kind's stored count stays.
    write(copiesKey(choice.PrintKind), QString::number(slip.GetNumber(PrzelewLiczba::Egzemplarze)));
    QStringList names;
    for (int i = 0; i < 4; ++i)
        names << slip.GetPartName(i);
    database->WriteSettingMemo(key("OpcDlaKogo"), names.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------- filling from the set

QString SlipOfficeUnknownText(const QString& office)
{
    // The appended text is shared by both messages about a missing office.
    const QString blank = QStringLiteral(" Nazwa odbiorcy i numer jego rachunku zostaną na przelewie puste – "
                                         "uzupełnij je na wydruku.");
    if (office.isEmpty())
        return QStringLiteral("W zestawie nie wskazano urzędu skarbowego.") + blank;
    return QStringLiteral("Urzędu skarbowego „%1” nie ma w słowniku urzędów skarbowych.").arg(office) + blank;
}

QString SlipOfficeWithoutAccountText(const QString& office)
{
    return QStringLiteral("Słownik urzędów skarbowych nie podaje numeru rachunku urzędu „%1”. Nazwa odbiorcy i numer "
                          "jego rachunku zostaną na przelewie puste – uzupełnij je na wydruku.")
        .arg(office);
}

namespace {

// Account numbers stand one digit per box: blanks between their groups go.
QString accountDigits(const QString& account)
{
    QString digits = account;
    // Removes every whitespace character, so an account written in groups becomes one unbroken
    // string of digits.
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    return digits;
}

struct TOffice {
    bool found = false;
    QString name, address, town, account;
};

TOffice findOffice(TdmBazaDanych* database, const QString& name)
{
    TOffice office;
    // No database, a closed database or an empty name all give "not found" without a query.
    if (!database || !database->IsOpen() || name.isEmpty())
        return office;
    QSqlQuery q(database->Database());
    q.prepare(QStringLiteral("SELECT NAZWA, ADRES, MIASTO, K3 FROM SLOW_US WHERE NAZWA = ? ORDER BY ID"));
    q.addBindValue(name);
    // When several offices share the name, the one with the lowest ID is used; a failed query also
    // counts as not found.
    if (q.exec() && q.next()) {
        office.found = true;
        office.name = q.value(0).toString();
        office.address = q.value(1).toString();
        office.town = q.value(2).toString();
        office.account = q.value(3).toString();
    }
    return office;
}

} // namespace

void PrepareSlip(TPrzelew& slip, TKreatorDane& set, TQvrReport& form, const TDrukPrzelewWybor& choice)
{
    slip.SetPrintKind(choice.PrintKind);
    slip.SetOption(PrzelewOpcja::Wplata, choice.Cash);
    slip.Date = choice.PrintDate;
    slip.SetBlankSheet(choice.BlankSheet);

    const TFormKind kind = TFormKind(form.Tag);
    form.LoadData();
    // Person 1 reads the global fields with "pod_", Person 2 with "mal_", any other value with no
    // prefix.
    const QString prefix = form.Person == 1 ? QStringLiteral("pod_") : form.Person == 2 ? QStringLiteral("mal_") : QString();
    TKreatorDaneNode& global = *set.GetGlobalNode();

    // The recipient: the set's tax office with its account for personal
    // income tax. Without both the slip names no recipient rather than one
    // left from an earlier slip.
    const QString officeName = global.GetString(QStringLiteral("urzad_skarbowy")).trimmed();
    const TOffice office = findOffice(set.Services().Database, officeName);
    const QString account = accountDigits(office.account);
    QString recipient1, recipient2;
    // The recipient needs a dictionary entry with a non-empty account; otherwise the user is told
    // why and both recipient lines stay empty.
    if (office.found && !account.isEmpty()) {
        const QStringList lines = SplitAddressLines(office.name, QString(), office.address, office.town);
        recipient1 = lines.value(0);
        recipient2 = lines.value(1);
    } else {
        set.Services().Messages.ShowInformation(office.found ? SlipOfficeWithoutAccountText(officeName)
                                                             : SlipOfficeUnknownText(officeName),
                                                3);
    }
    // The three recipient fields are always set, so a slip reused for another set never keeps old
    // values.
    slip.SetField(PrzelewPole::Odbiorca, recipient1);
    slip.SetField(PrzelewPole::OdbiorcaCd, recipient2);
    // A found office with an empty account writes that empty account; an unknown office writes
    // nothing.
    slip.SetField(PrzelewPole::RachunekOdbiorcy, office.found ? account : QString());

    // The payer.
    auto value = [&](const char* name) { return global.GetString(prefix + QLatin1String(name)); };
    // The flat number follows "/" only when present; an empty house number leaves a trailing
    // blank.
    QString street = value("ulica") + QLatin1Char(' ') + value("nrdomu");
    if (!value("nrlokalu").isEmpty())
        street += QLatin1Char('/') + value("nrlokalu");
    const QStringList payer = SplitAddressLines(value("Imie1"), value("Nazwisko"), street, value("miejscowosc"));
    slip.SetField(PrzelewPole::Zobowiazany, payer.value(0));
    slip.SetField(PrzelewPole::ZobowiazanyCd, payer.value(1));
    slip.SetField(PrzelewPole::RachunekZobowiazanego, accountDigits(value("rachunek")));

    const QString identifier = value("PESEL_NIP");
    slip.SetField(PrzelewPole::Identyfikator, identifier);
    // An identifier of exactly 11 characters after trimming is marked "P", any other length "N".
    slip.SetField(PrzelewPole::TypIdentyfikatora,
                  identifier.trimmed().size() == 11 ? QStringLiteral("P") : QStringLiteral("N"));
    // The period is the short tax year followed by "R" and two blanks.
    slip.SetField(PrzelewPole::Okres, QStringLiteral("%1R  ").arg(TaxConstants::TaxYearShort));
    slip.SetField(PrzelewPole::Symbol, FormSlipSymbols[kind]);

    const QString amountCell = AmountDueCellNames[kind];
    // A form kind without an amount cell name pays 0.
    slip.SetAmount(0, amountCell.isEmpty() ? 0.0 : form.FindCell(amountCell)->GetValueAsFloat());
    // Runs last, after every field, option and the amount are set.
    slip.FillSlip();
}

void PrepareSlipJob(TDrukZadanie& job, TPrzelew& slip, TKreatorDane& set, TQvrReport& form,
                    const TDrukPrzelewWybor& choice)
{
    // The job's earlier reports are cleared first, so the slip is its only report.
    job.ClearReports();
    PrepareSlip(slip, set, form, choice);
    TDrukMarginesWiersz all;
    all.PageNumber = 0;
    all.Left = slip.GetNumber(PrzelewLiczba::MarginesLewy);
    all.Top = slip.GetNumber(PrzelewLiczba::MarginesGorny);
    // One global row carries the slip's own margins for every page of the job.
    job.Margins.Global = true;
    job.Margins.Rows = { all };
    // The margins are put on the slip's pages before the report is added, so the job receives them
    // already set.
    for (TfrxReportPage* page : slip.Report().EngineReport()->ReportPages()) {
        page->LeftMargin = all.Left;
        page->TopMargin = all.Top;
    }
    job.AddReport(slip.Report());
    // The hook holds a reference to the slip, so the slip must outlive every use of the job's
    // hook.
    job.ReportHook = [&slip](TQvrReport& copy) { slip.HideUnusedObjects(copy); };
    // The copy count is held to 1..maximum, e.g. a stored 7 with kind 0 gives 4 and a stored 0
    // gives 1, and is applied to the report just added.
    LimitSlipCopies(job.Report(job.ReportCount() - 1),
                    std::clamp(slip.GetNumber(PrzelewLiczba::Egzemplarze), 1, MaxSlipCopies(choice.PrintKind)));
}

void LimitSlipCopies(TQvrReport& copy, int copies)
{
    const QList<TfrxReportPage*> pages = copy.EngineReport()->ReportPages();
    // Pages before index copies stay visible and the rest are hidden, e.g. copies 2 keeps pages 0
    // and 1.
    for (int i = 0; i < pages.size(); ++i)
        pages[i]->Visible = i < copies;
}

// ---------------------------------------------------------------- address lines

int WordCount(const QString& text, const QString& delimiters)
{
    int count = 0;
    bool inWord = false;
    // Counts runs of non-delimiter characters, e.g. "  a b  c" gives 3; an empty text gives 0.
    for (QChar c : text) {
        const bool delimiter = delimiters.contains(c);
        if (!delimiter && !inWord)
            ++count;
        inWord = !delimiter;
    }
    return count;
}

int WordPosition(int n, const QString& text, const QString& delimiters)
{
    int count = 0;
    bool inWord = false;
    for (int i = 0; i < text.size(); ++i) {
        const bool delimiter = delimiters.contains(text[i]);
        // Returns the 1-based position of the n-th word's first character, e.g. n 2 in "ab cd"
        // gives 4; fewer than n words, or n 0, give 0.
        if (!delimiter && !inWord && ++count == n)
            return i + 1;
        inWord = !delimiter;
    }
    return 0;
}

QStringList SplitAddressLines(const QString& first, const QString& second, const QString& third,
                              const QString& fourth)
{
    // A street line starting with a postal code loses it.
    static const QRegularExpression postalCode(QStringLiteral("^\\d\\d-\\d\\d\\d"));
    // Only a street of 6 or more characters starting with two digits, "-" and three digits loses
    // those 6 characters, then it is trimmed.
    const QString street = third.size() >= 6 && postalCode.match(third).hasMatch() ? third.mid(6).trimmed() : third;
    // A surname joined to a first part ending with "-".
    QString name;
    // When the first part ends with "-", the "-" is dropped and the second part joined without a
    // blank; otherwise a blank separates them, leaving a trailing blank when the second part is
    // empty.
    if (!first.isEmpty() && !second.isEmpty() && first.endsWith(QLatin1Char('-'))
        && second.left(1).toUpper() != first.left(1))
        name = first.left(first.size() - 1) + second;
    else
        name = first + QLatin1Char(' ') + second;
    // A town line may drop its street prefix to fit.
    QString town = fourth;
    // The shortened town drops 3 characters after the first prefix matching case-insensitively; it
    // is only used where the full fourth part does not fit.
    for (const char* prefix : { "UL.", "AL.", "PL.", "OS.", "OŚ." })
        if (fourth.toUpper().startsWith(QString::fromUtf8(prefix))) {
            town = fourth.mid(3).trimmed();
            break;
        }
    const auto length = [](const QString& a, const QString& b = {}) { return a.size() + b.size(); };

    if (length(name) <= 54 && (length(street, fourth) <= 53 || length(street, town) <= 53))
        return { name, street + QLatin1Char(' ') + (length(street, fourth) > 53 ? town : fourth) };
    if (length(name, street) <= 53)
        return { name + QLatin1Char(' ') + street, fourth };

    QString whole = name + QLatin1Char(' ') + street;
    // The fourth part is appended when it fits within 106, else the shortened one, else nothing.
    if (length(whole, fourth) <= 106 || length(whole, town) <= 106)
        whole += QLatin1Char(' ') + (length(whole, fourth) > 106 ? town : fourth);
    // The word cut by the 55th character starts the second line.
    const int words = WordCount(whole.left(55), QStringLiteral(" "));
    const int start = WordPosition(words, whole, QStringLiteral(" "));
    QString line1 = whole.left(std::max(0, start - 2));
    QString line2 = whole.mid(std::max(0, start - 1), 54);
    if (line2.size() > 45) {
        line1 = whole.left(54);
        line2 = whole.mid(54, 54);
    }
    return { line1, line2 };
}
