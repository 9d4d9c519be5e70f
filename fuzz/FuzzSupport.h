#pragma once
// What every fuzz target shares: the Qt application object its code needs
// (made once, before the first input) and a check that stops the run when a
// property that must hold for every input does not.
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

namespace zen::fuzz {

// A core application, or with gui a GUI one on the offscreen platform (fonts
// and painting); made once and kept to the end of the process (destroyed at
// exit it would outlive parts of Qt it needs).
inline void StartApplication(bool gui = false)
{
    static QCoreApplication* app = nullptr;
    if (app)
        return;
    static int argc = 1;
    static char name[] = "zen_fuzz";
    static char* argv[] = { name, nullptr };
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QGuiApplication(argc, argv);
    } else {
        app = new QCoreApplication(argc, argv);
    }
}

// Runs the set-up the code does once for the process (the signature
// library's, with the OpenSSL providers it loads) while the leak checker looks
// away: it lives as long as the process, and what OpenSSL later caches in it
// is reached from it. The checker then sees the inputs' own leaks only.
template<class SetUp>
void StartLibraryOnce(SetUp setUp)
{
    __lsan::ScopedDisabler lifelong;
    setUp();
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run (libFuzzer keeps the input) when a property does not hold.
[[noreturn]] inline void Broken(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "FUZZ PROPERTY BROKEN: %s\n%s\n", what, qPrintable(detail.left(2000)));
    std::abort();
}

inline void Require(bool holds, const char* what, const QString& detail = {})
{
    if (!holds)
        Broken(what, detail);
}

} // namespace zen::fuzz
