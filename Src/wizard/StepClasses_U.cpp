/*
 * Keeps the wizard's step classes in one map keyed by their class name without namespace.
 * Registration fills it, FindStepClass reads it, and StepIsOfClass matches an object by walking up
 * its meta-object chain.
 */
#include "StepClasses_U.h"

#include <QObject>

#include <map>

namespace {

// The map is a function-local static, so it is built on first use and exists even when another
// unit's static registration runs first.
std::map<QString, TStepClass>& registry()
{
    static std::map<QString, TStepClass> classes;
    return classes;
}

} // namespace

QString UnqualifiedClassName(const char* className)
{
    const QString name = QString::fromLatin1(className);
    // Example: "zen::TfmKreatorKrok_Pit11" gives colon 3, and mid(5) yields
    // "TfmKreatorKrok_Pit11". A name without "::" is returned whole.
    const int colon = int(name.lastIndexOf(QLatin1String("::")));
    return colon < 0 ? name : name.mid(colon + 2);
}

void RegisterStepClass(const TStepClass& stepClass) { registry()[stepClass.Name] = stepClass; }

const TStepClass* FindStepClass(const QString& name)
{
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

bool StepIsOfClass(const QObject* step, const QString& className)
{
    if (!step)
        return false;
    for (const QMetaObject* m = step->metaObject(); m; m = m->superClass())
        if (UnqualifiedClassName(m->className()) == className)
            return true;
    return false;
}
