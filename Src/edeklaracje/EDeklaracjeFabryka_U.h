#pragma once
// The one entry through which a filled form becomes a stored e-declaration:
// the builder is the one registered for the report's form kind. Every builder
// registers itself from its own unit when the program starts.
#include "FormKinds_U.h"
#include "U_EDeklaracje.h"

#include <vector>

// Builds and stores the e-declaration of the report, or says why it cannot.
// With a result list the store's outcome ("ADD" or "EXIST") is appended there
// instead of being shown. A form the program makes no e-declaration of
// (EDeklaracjaUnavailableMessage) and a document that cannot be made whole
// (an annex without a document) are refused with a message; nothing is
// stored then. Other exceptions of the builder (a cell missing from the
// template, a database failure) reach the caller; nothing is stored then
// either.
void CreateEDeklaracja(TQvrReport* report, TKreatorDane* wizardData, QStringList* resultList = nullptr);

// Why no e-declaration of a form of the kind can be made: the kind's refusal,
// or, for a kind without a return's builder (the returns whose documents the
// program cannot write yet, and the annexes, which go only inside their
// return's document), a message naming the form. Empty when one can be made.
QString EDeklaracjaUnavailableMessage(TFormKind kind);

// The builder of an annex report, its frame written under `host` (the main
// document's Zalaczniki); none for an annex kind without a document.
std::unique_ptr<TEDeklaracja> CreateAnnexBuilder(TQvrReport* annex, TKreatorDane* wizardData,
                                                 zen::xml::XmlElement host);

// ---- Registered builders ---------------------------------------------------

// Makes a builder for a report and builds its frame; `host` is the main
// document's Zalaczniki for an annex, null for a main return.
using TEDeklaracjaMaker = std::unique_ptr<TEDeklaracja> (*)(TQvrReport* report, TKreatorDane* wizardData,
                                                          zen::xml::XmlElement host);

// A main return's builder writes and stores a document of its own; an
// annex's builder writes into its main return's document.
enum class TEDeklaracjaRole { MainReturn, Annex };

struct TEDeklaracjaBuilderInfo {
    TFormKind Kind = FormKind::None;
    QString ClassName;
    TEDeklaracjaRole Role = TEDeklaracjaRole::MainReturn;
    TEDeklaracjaMaker Make = nullptr;
};

void RegisterEDeklaracjaBuilder(const TEDeklaracjaBuilderInfo& builder);
// Every registration, in the order they were made.
const std::vector<TEDeklaracjaBuilderInfo>& EDeklaracjaBuilders();
// The first builder registered for the kind, or nullptr.
const TEDeklaracjaBuilderInfo* FindEDeklaracjaBuilder(TFormKind kind);

// Kinds whose e-declaration the program refuses to make, with the message it
// shows instead of the one of a kind without a builder.
void RegisterEDeklaracjaRefusal(TFormKind kind, const QString& message);
// The refusal message of a kind; empty when it is not refused.
QString EDeklaracjaRefusal(TFormKind kind);

template <class T>
std::unique_ptr<TEDeklaracja> MakeRegisteredBuilder(TQvrReport* report, TKreatorDane* wizardData,
                                                    zen::xml::XmlElement host)
{
    return MakeBuilder<T>(report, wizardData, host);
}

// Registers a builder for its form kind when the program starts. Each builder
// does so in its own unit, at namespace scope:
//   ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT37, TEDeklaracjaRole::MainReturn, TPit_37_XML);
// The kind's row names the builder (TFormKindInfo::Builder).
struct TEDeklaracjaBuilderRegistrar {
    TEDeklaracjaBuilderRegistrar(TFormKind kind, const char* className, TEDeklaracjaRole role, TEDeklaracjaMaker make)
    {
        RegisterEDeklaracjaBuilder({ kind, QString::fromLatin1(className), role, make });
    }
};
#define ZEN_REGISTER_EDEKLARACJA_BUILDER(kind, role, Class) \
    static const TEDeklaracjaBuilderRegistrar zenEDeklaracjaBuilderRegistrar##Class((kind), #Class, (role), \
                                                                                  &MakeRegisteredBuilder<Class>)
