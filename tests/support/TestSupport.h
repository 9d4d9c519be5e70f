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

// Makes a file or folder read-only for the lifetime of the object: by its
// permissions, and for the superuser (whom permissions do not stop) by the
// immutable attribute. isValid() is false where neither works here.
class ScopedReadOnly {
public:
    explicit ScopedReadOnly(const QString& path);
    ~ScopedReadOnly();
    ScopedReadOnly(const ScopedReadOnly&) = delete;
    ScopedReadOnly& operator=(const ScopedReadOnly&) = delete;
    bool isValid() const { return m_valid; }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_valid = false;
};

} // namespace zen::test
