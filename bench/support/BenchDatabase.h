#pragma once
// The program's own database behind a benchmark: "Dane.mdb" with every
// shipped dictionary, made once per run (loading the dictionaries takes
// seconds) and copied into each benchmark's folder. Link zen_data.
#include "BazaStruktura_U.h"
#include "dmBazaDanych_U.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace zen::bench {

// The file made at the first call; empty when it could not be made.
inline QString DatabaseWithDictionaries()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        TdmBazaDanych db(folder.path());
        const bool ok = db.Open().ok;
        db.Close();
        return ok ? DatabaseFilePath(folder.path()) : QString();
    }();
    return path;
}

// A database module over a copy of that file in `folder`, opened as the
// program opens it at a start; null when it did not open.
inline std::unique_ptr<TdmBazaDanych> OpenDatabaseCopy(const QString& folder)
{
    const QString source = DatabaseWithDictionaries();
    if (source.isEmpty() || !QFile::copy(source, DatabaseFilePath(folder)))
        return nullptr;
    QFile::setPermissions(DatabaseFilePath(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = std::make_unique<TdmBazaDanych>(folder);
    if (!db->Open().ok)
        return nullptr;
    return db;
}

} // namespace zen::bench
