/*
 * Sets Polish as the default QLocale and installs Qt's Polish translations from the Qt
 * installation.
 */
#include "ProgramLocale_U.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallProgramLocale()
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polish);

    // Loaded once per run; the translator lives as long as the application.
    static bool tried = false;
    static bool loaded = false;
    // The locale above is set on every call; only the first call loads the translator, and later
    // calls return its outcome without trying again.
    if (tried)
        return loaded;
    tried = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    loaded = translator->load(QStringLiteral("qtbase_pl"), QtTranslationsFolder());
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return loaded;
}
