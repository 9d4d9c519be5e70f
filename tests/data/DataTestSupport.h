#pragma once
// Helpers shared by the tests of the database module.
#include "TestSupport.h"
#include "dmBazaDanych_U.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

// Readable values in failure messages (texts: TestSupport.h).
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.toString().toStdString(); }

// An open module over a folder whose dictionary documents are empty, so that
// tests do not pay for the shipped lists.
inline std::unique_ptr<TdmBazaDanych> OpenModuleWithEmptyDictionaries(const QString& folder)
{
    auto m = std::make_unique<TdmBazaDanych>(folder);
    m->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    if (!m->Open().ok)
        return nullptr;
    return m;
}
