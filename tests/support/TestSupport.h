#pragma once
// Helpers shared by every test and benchmark: the folders of the run, the
// locale of a test, readable texts in failure messages.
#include <QLocale>
#include <QString>

#include <ostream>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zen::test {

// Root of the source tree (set by CTest; falls back to the compiled-in path).
QString sourceDir();
// Build folder, where tests may leave screenshots and other artefacts.
QString buildDir();
// A folder below the build folder for a test's pictures and outputs, created on demand.
QString artefactDir(const QString& sub);

// Sets the default locale for the lifetime of the object and restores it after.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
private:
    QLocale m_saved;
};

} // namespace zen::test
