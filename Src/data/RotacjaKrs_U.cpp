/*
 * Keeps a rotation of the options' KRS list in two scrambled settings files, each holding a
 * shuffled copy of the list and a position in it. RotateKrs drives it: it reads the rotation file,
 * and when that order is used up it advances the seed file (reshuffling it when it too is used up)
 * and writes a new rotation order headed by the seed's current entry, then steps the rotation
 * position and hands out that entry. Each file helper opens, loads and saves its own
 * TZaszyfrowaneIni, so every step reads what the previous step wrote, and file errors are
 * swallowed.
 */
#include "RotacjaKrs_U.h"

#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "U_SzyfrowanyIni.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

const QString Global = QStringLiteral("globalne");
const QString Numbers = QStringLiteral("krsy");
const QString RotationKey = QStringLiteral("aktywnyIndexKRSListaWazona");
const QString SeedKey = QStringLiteral("aktywnyIndexSeedKRSListaWazona");

// The position and the numbers of one of the two files; a file that cannot
// be read counts as missing.
void readList(const QString& path, const QString& positionKey, QStringList& list, int& position)
{
    // Clearing first means a missing or unreadable file leaves an empty list and position -1,
    // which RotateKrs treats as a used-up order.
    list.clear();
    position = -1;
    try {
        TZaszyfrowaneIni ini(path);
        ini.Load();
        position = ini.ReadInteger(Global, positionKey, -1);
        for (const QString& key : ini.ReadSection(Numbers))
            list << ini.ReadString(Numbers, key, QString());
    } catch (const EIniFileError&) {
    }
}

void writeList(const QString& path, const QStringList& numbers)
{
    try {
        TZaszyfrowaneIni ini(path);
        ini.Load();
        // Only the number section is replaced, so the stored position survives a rewrite and
        // RotateKrs reads the old position back afterwards.
        ini.EraseSection(Numbers);
        for (int i = 0; i < numbers.size(); ++i)
            ini.WriteString(Numbers, QStringLiteral("krs%1").arg(i), numbers[i]);
        ini.Save();
    } catch (const EIniFileError&) {
    }
}

void writePosition(const QString& path, const QString& positionKey, int position)
{
    try {
        TZaszyfrowaneIni ini(path);
        ini.Load();
        ini.WriteInteger(Global, positionKey, position);
        ini.Save();
    } catch (const EIniFileError&) {
    }
}

} // namespace

// Random returns 0 for m <= 0, so the generator is never asked for an empty range.
TRotacjaKrs::TRotacjaKrs(const QString& folder, TOpcjeProgramu& options, TOpenSetState& openSet)
    : Random([](int m) { return m > 0 ? int(QRandomGenerator::global()->bounded(m)) : 0; }),
      m_folder(folder),
      m_options(options),
      m_openSet(openSet)
{
}

QString TRotacjaKrs::RotationPath() const { return QDir(m_folder).filePath(QStringLiteral("gen.ini")); }
QString TRotacjaKrs::SeedPath() const { return QDir(m_folder).filePath(QStringLiteral("gen_seed.ini")); }

QStringList TRotacjaKrs::ShuffleIndexList(int n)
{
    QStringList order;
    for (int i = 0; i < n; ++i)
        order << QString::number(i);
    // Place j swaps with one of places j .. n-1: for n = 3, place 0 draws from 0..2, place 1 from
    // 1..2 and place 2 only itself; n <= 0 gives an empty list.
    for (int j = 0; j < n; ++j)
        order.swapItemsAt(j, j + Random(n - j));
    return order;
}

void TRotacjaKrs::ReadRotationList() { readList(RotationPath(), RotationKey, RotationList, RotationIndex); }
void TRotacjaKrs::ReadSeedList() { readList(SeedPath(), SeedKey, SeedList, SeedIndex); }

int TRotacjaKrs::ReadRotationIndex()
{
    // Unlike readList, a missing file or key gives 1 here, not -1.
    RotationIndex = 1;
    try {
        TZaszyfrowaneIni ini(RotationPath());
        ini.Load();
        RotationIndex = ini.ReadInteger(Global, RotationKey, 1);
    } catch (const EIniFileError&) {
    }
    return RotationIndex;
}

void TRotacjaKrs::WriteSeedList()
{
    const QStringList& list = m_options.oppListaKRS;
    QStringList numbers;
    for (const QString& i : ShuffleIndexList(int(list.size())))
        numbers << list[i.toInt()];
    writeList(SeedPath(), numbers);
}

void TRotacjaKrs::WriteRotationList()
{
    const QStringList& list = m_options.oppListaKRS;
    const int n = int(list.size());
    // The new order is written only when the seed list still matches the current list in size, its
    // position is in range and its entry is still listed; otherwise the rotation file keeps its
    // old order.
    if (n == 0 || SeedList.size() != n || SeedIndex < 0 || SeedIndex >= n || !list.contains(SeedList[SeedIndex]))
        return;
    // A random order whose first number is the seed's entry: the first
    // place of a shuffled order is swapped with the first one holding it,
    // which leaves every such order equally likely.
    QStringList order = ShuffleIndexList(n);
    for (int p = 0; p < n; ++p)
        if (list[order[p].toInt()] == SeedList[SeedIndex]) {
            order.swapItemsAt(0, p);
            break;
        }
    QStringList numbers;
    for (const QString& i : order)
        numbers << list[i.toInt()];
    writeList(RotationPath(), numbers);
}

void TRotacjaKrs::WriteRotationIndex() { writePosition(RotationPath(), RotationKey, RotationIndex); }
void TRotacjaKrs::WriteSeedIndex() { writePosition(SeedPath(), SeedKey, SeedIndex); }

void TRotacjaKrs::RotateKrs()
{
    const int n = int(m_options.oppListaKRS.size());
    if (n == 0)
        return;
    // The default organisation is never the rotated one; a list of nothing
    // else would rotate for ever, so the passes are bounded.
    bool found = false;
    // A pass that skips an entry saves its position, so the next pass reads it back and moves one
    // further.
    for (int pass = 0; pass < 4 * n + 4 && !found; ++pass) {
        ReadRotationList();
        // A position of -1 or one on the last entry means the order is used up; an empty list has
        // size - 1 = -1 and so always counts as used up.
        if (RotationIndex == -1 || RotationIndex >= RotationList.size() - 1) {
            ReadSeedList();
            if (SeedIndex == -1 || SeedIndex >= SeedList.size() - 1) {
                WriteSeedList();
                ReadSeedList();
            }
            // After a reshuffle the position is still the file's old one: a used-up seed of n
            // entries at n-1 wraps to 0, and a missing one goes from -1 to 0.
            SeedIndex = (SeedIndex + 1) % n;
            WriteSeedIndex();
            WriteRotationList();
            ReadRotationList();
        }
        if (RotationList.isEmpty())
            return;
        // The same wrap serves a new order: with 4 entries and an old position of 3, (3 + 1) % 4 =
        // 0 picks its first entry, the seed's.
        RotationIndex = (RotationIndex + 1) % int(RotationList.size());
        found = !(m_options.oppCzyMorowyWyborKRS && RotationList[RotationIndex] == m_options.oppNrKRS);
        if (!found)
            WriteRotationIndex();
    }
    // When every pass met oppNrKRS, nothing is handed out and the last skipped position stays
    // saved.
    if (!found)
        return;
    WriteRotationIndex();
    const QString krs = RotationList[RotationIndex];
    // With neither flag set, only the saved position advances.
    if (m_options.oppCzyMorowyWyborKRS) {
        m_openSet.RotatedKrs = krs;
        BuildRotationOthers(krs);
        m_openSet.RotatedKrsGoalIndex = 0;
        if (m_options.oppListKRSCzyCeleJakoFrazy) {
            m_options.oppCelFraza = m_options.GetKrsGoal(krs);
            m_options.oppCel.clear();
        }
    } else if (m_options.oppCzyListaKRSLosowaWstawianaNaStaleWazona) {
        m_options.oppNrKRS = krs;
        if (m_options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow) {
            m_options.oppCelFraza = m_options.GetKrsGoal(krs);
            m_options.oppCel.clear();
        }
    }
}

void TRotacjaKrs::RestoreRotatedKrs()
{
    ReadRotationList();
    // Runs after ReadRotationList and overrides its position, so a missing key gives 1 rather than
    // -1.
    ReadRotationIndex();
    // value() gives an empty text when the position lies outside the list.
    m_openSet.RotatedKrs = RotationList.value(RotationIndex);
    BuildRotationOthers(m_openSet.RotatedKrs);
}

void TRotacjaKrs::BuildRotationOthers(const QString& krs)
{
    const int m = m_options.oppListaKRSIlePierwszychNiepowtarzalnych;
    m_openSet.RotationOffsets.clear();
    // Offsets are the texts "0" .. "m-1"; a negative m gives none, and a place beyond the list is
    // kept, as value() yields an empty text there.
    for (const QString& i : ShuffleIndexList(qMax(0, m)))
        if (m_options.oppListaKRS.value(i.toInt()) != krs)
            m_openSet.RotationOffsets << i;
}
