#pragma once
// The step classes of the wizard: every step frame class is known by its
// class name, and the step list creates steps through their class. A step
// class registers itself from its own unit, so that the wizard host finds the
// first steps of each filling method by the names the wizard gives them:
//
//     ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Kreator);
#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;
class TwzfmKreatorKrok;

struct TStepClass {
    // The class name without a namespace ("TfmKreatorKrok_Pit11").
    QString Name;
    const QMetaObject* Meta = nullptr;
    std::function<TwzfmKreatorKrok*()> Create;
};

// The class name without its namespace.
QString UnqualifiedClassName(const char* className);

template <class TStep>
const TStepClass& StepClassOf()
{
    static const TStepClass info{UnqualifiedClassName(TStep::staticMetaObject.className()), &TStep::staticMetaObject,
                                 [] { return static_cast<TwzfmKreatorKrok*>(new TStep()); }};
    return info;
}

// Registers a step class under its name; a later registration of the same
// name replaces the earlier one.
void RegisterStepClass(const TStepClass& stepClass);
// The registered class of that name, or nullptr.
const TStepClass* FindStepClass(const QString& name);

// Whether the object is of the class of that name or of a class derived from
// it (names compared without namespaces).
bool StepIsOfClass(const QObject* step, const QString& className);

#define ZEN_STEP_CONCAT2(a, b) a##b
#define ZEN_STEP_CONCAT(a, b) ZEN_STEP_CONCAT2(a, b)
#define ZEN_REGISTER_STEP_CLASS(Class)                                                                                 \
    static const bool ZEN_STEP_CONCAT(zenStepRegistered_, __COUNTER__) = (RegisterStepClass(StepClassOf<Class>()), true)
