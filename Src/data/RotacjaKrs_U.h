#pragma once
// The rotation of the installation's proposed organisations across sets and
// runs of the program: each new set takes the next KRS of a shuffled order
// of the options' KRS list ("gen.ini"); a used-up order is replaced by a new
// one that starts with the next entry of a second shuffled order, the seed
// ("gen_seed.ini"), itself replaced when used up. Both files are scrambled
// settings files in the program folder. The rotation's results go into the
// open set's state (the proposed KRS and the other proposals) and, in the
// installations that fix their organisation by the rotation, into the
// options (the default KRS and the goal phrase).
#include <QString>
#include <QStringList>

#include <functional>

class TOpcjeProgramu;
struct TOpenSetState;

class TRotacjaKrs {
public:
    TRotacjaKrs(const QString& folder, TOpcjeProgramu& options, TOpenSetState& openSet);

    // Advances the rotation for a new set and hands out its KRS.
    void RotateKrs();
    // A saved set opened: the rotation's current KRS and the other
    // proposals again, nothing advanced or written.
    void RestoreRotatedKrs();
    // The other proposals beside `krs`: the offsets of the first proposals
    // of the list, shuffled, without those whose KRS is `krs`.
    void BuildRotationOthers(const QString& krs);

    // The file operations of the rotation.
    void ReadRotationList();
    void ReadSeedList();
    int ReadRotationIndex();
    void WriteRotationList();
    void WriteSeedList();
    void WriteRotationIndex();
    void WriteSeedIndex();

    // A random order of the texts "0" .. "n-1".
    QStringList ShuffleIndexList(int n);

    QStringList RotationList;
    int RotationIndex = -1;
    QStringList SeedList;
    int SeedIndex = -1;
    // Random(m) draws 0 .. m-1; the program's generator unless a test sets
    // its own.
    std::function<int(int)> Random;

private:
    QString RotationPath() const;
    QString SeedPath() const;

    QString m_folder;
    TOpcjeProgramu& m_options;
    TOpenSetState& m_openSet;
};
