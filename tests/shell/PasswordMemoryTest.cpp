// The certificate password typed into the program's password window leaves
// no copy in the process's memory once the signature is done, whether the
// password was wrong or right: the memory the process may write is searched
// for the password's bytes (UTF-8 and UTF-16).
#include "Application_U.h"
#include "TEC2XMLDSIG.h"
#include "TestModalWindows.h"
#include "TestPki.h"
#include "TorvanButton.h"
#include "frmCertyfikat_U.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <iterator>
#include <initializer_list>

namespace {

// A page of its own, left out of the search: the test's only copy of the
// passwords it types.
struct Page {
    Page(std::size_t size) : size(size)
    {
        data = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    }
    ~Page() { munmap(data, size); }
    bool contains(std::uintptr_t a) const
    {
        return a >= std::uintptr_t(data) && a < std::uintptr_t(data) + size;
    }
    char* data;
    std::size_t size;
};

// How many times the bytes occur in the writable memory of the process,
// outside the excluded pages and the buffer the memory is read into. The
// search allocates nothing, so that it cannot itself reuse (and overwrite)
// memory the program let go.
int occurrences(const char* needle, std::size_t length, std::initializer_list<const Page*> excluded, Page& buffer)
{
    struct Region {
        std::uintptr_t begin, end;
    };
    Region regions[4096];
    std::size_t count = 0;
    {
        // The list of mappings, read whole into the buffer.
        const int maps = open("/proc/self/maps", O_RDONLY);
        if (maps < 0)
            return -1;
        std::size_t size = 0;
        for (ssize_t got; (got = read(maps, buffer.data + size, buffer.size - 1 - size)) > 0;)
            size += std::size_t(got);
        close(maps);
        buffer.data[size] = '\0';
        for (char* line = buffer.data; line && *line && count < std::size(regions);) {
            char* next = std::strchr(line, '\n');
            if (next)
                *next++ = '\0';
            char* rest = nullptr;
            const std::uintptr_t begin = std::strtoull(line, &rest, 16);
            const std::uintptr_t end = std::strtoull(rest + 1, &rest, 16);
            const bool writable = rest[0] == ' ' && rest[2] == 'w';
            if (writable && !std::strstr(line, "[vvar]") && !std::strstr(line, "[vsyscall]"))
                regions[count++] = {begin, end};
            line = next;
        }
    }
    const int mem = open("/proc/self/mem", O_RDONLY);
    if (mem < 0)
        return -1;
    int found = 0;
    for (std::size_t r = 0; r < count; ++r) {
        const std::uintptr_t end = regions[r].end;
        for (std::uintptr_t at = regions[r].begin; at < end;) {
            const std::size_t chunk = std::min<std::size_t>(buffer.size, end - at);
            const ssize_t got = pread(mem, buffer.data, chunk, off_t(at));
            if (got <= 0) {
                at += chunk;
                continue;
            }
            for (const char* p = buffer.data; p + length <= buffer.data + got;) {
                p = static_cast<const char*>(memmem(p, std::size_t(buffer.data + got - p), needle, length));
                if (!p)
                    break;
                const std::uintptr_t address = at + std::uintptr_t(p - buffer.data);
                bool inExcluded = buffer.contains(address);
                for (const Page* e : excluded)
                    inExcluded = inExcluded || e->contains(address);
                if (!inExcluded)
                    ++found;
                ++p;
            }
            // Chunks overlap by the needle's length so that nothing across a border is missed.
            at += got > std::int64_t(length) && std::size_t(got) == chunk && at + chunk < end ? std::size_t(got) - length + 1
                                                                                           : std::size_t(got);
        }
    }
    close(mem);
    return found;
}

} // namespace

TEST(PasswordMemory, NoCopyLeftAfterAWrongAndARightPassword)
{
    // As the program does first thing: nothing in this process has used
    // OpenSSL yet.
    ASSERT_TRUE(PrepareProgramProcess());

    // The passwords are made here, in the excluded page only: 20 letters and
    // digits each; the wrong one first, the right one after it.
    constexpr std::size_t Length = 20;
    Page secrets(4096);
    Page buffer(1 << 20);
    ASSERT_NE(secrets.data, MAP_FAILED);
    ASSERT_NE(buffer.data, MAP_FAILED);
    const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    char* wrong = secrets.data;
    char* right = secrets.data + 64;
    for (std::size_t i = 0; i < Length; ++i) {
        wrong[i] = alphabet[QRandomGenerator::global()->bounded(36)];
        right[i] = alphabet[QRandomGenerator::global()->bounded(36)];
    }
    wrong[0] = 'w';
    right[0] = 'r';
    // The same in UTF-16, as a text field holds it.
    char* wrong16 = secrets.data + 128;
    char* right16 = secrets.data + 256;
    for (std::size_t i = 0; i < Length; ++i) {
        wrong16[2 * i] = wrong[i];
        wrong16[2 * i + 1] = 0;
        right16[2 * i] = right[i];
        right16[2 * i + 1] = 0;
    }

    // A signer's bundle under the right password, which reaches openssl by a
    // file written straight from the page.
    zen::test::TestPki pki;
    ASSERT_TRUE(pki.openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30", "-keyout",
                             "signer.key", "-out", "signer.crt", "-subj", "/C=PL/O=Zenobar Test/CN=Jan Testowy"}))
        << pki.error().toStdString();
    {
        const QByteArray file = QFile::encodeName(pki.path(QStringLiteral("password.txt")));
        const int fd = open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, right, Length), ssize_t(Length));
        close(fd);
    }
    ASSERT_TRUE(pki.openssl({"pkcs12", "-export", "-inkey", "signer.key", "-in", "signer.crt", "-out", "signer.p12",
                             "-passout", "file:password.txt"}))
        << pki.error().toStdString();
    QFile::remove(pki.path(QStringLiteral("password.txt")));

    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/11/23/4974/\">"
                                   "<Naglowek><KodFormularza>PIT-37</KodFormularza></Naglowek></Deklaracja>";
    zen::test::AnsweringModalWindows modal;
    QWidget parent;
    // Typed key by key into the password window, as the user types it.
    const auto sign = [&](const char* password) {
        modal.answers.push_back([&](QDialog& w) {
            auto& file = dynamic_cast<TfrmCertyfikat&>(w);
            file.edPlik->setText(pki.path(QStringLiteral("signer.p12")));
            file.bDalej->click();
        });
        modal.answers.push_back([password](QDialog& w) {
            auto& window = dynamic_cast<TfrmCertyfikat&>(w);
            window.edHaslo->setFocus();
            for (std::size_t i = 0; i < Length; ++i)
                QTest::keyClick(window.edHaslo, password[i]);
            window.bDalej->click();
        });
        TCertificateQuestions questions(&modal, &parent);
        zen::xmlsign::TEC2XMLDSIG signer(questions);
        signer.LoadDocument(1, declaration);
        signer.Sign(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return signer.Status();
    };

    // A copy in memory let go may have lost its first characters to the
    // allocator's bookkeeping, or one to a terminator: the search is for
    // every stretch of 15 characters or more, by 12-character pieces at
    // 0, 4 and 8 (no other text holds such a piece of a random password by
    // chance). The counts are of UTF-16 and of UTF-8 copies.
    constexpr std::size_t Piece = 12;
    const auto left = [&](const char* password, const char* password16) {
        std::pair<int, int> found{0, 0};
        for (std::size_t at = 0; at + Piece <= Length; at += 4) {
            found.first += occurrences(password16 + 2 * at, 2 * Piece, {&secrets}, buffer);
            found.second += occurrences(password + at, Piece, {&secrets}, buffer);
        }
        return found;
    };
    const std::pair<int, int> none{0, 0};

    EXPECT_EQ(sign(wrong), zen::xmlsign::TEC2XMLDSIG::StatusFailed);
    EXPECT_EQ(left(wrong, wrong16), none) << "the wrong password (UTF-16, UTF-8)";

    EXPECT_EQ(sign(right), zen::xmlsign::TEC2XMLDSIG::StatusSigned);
    EXPECT_EQ(left(right, right16), none) << "the right password (UTF-16, UTF-8)";
    EXPECT_EQ(left(wrong, wrong16), none) << "the wrong password (UTF-16, UTF-8)";

    // The search finds what is there: a copy made on purpose is found once.
    QByteArray copy(right16, qsizetype(2 * Length));
    EXPECT_EQ(occurrences(right16, 2 * Length, {&secrets}, buffer), 1);
    std::fill(copy.begin(), copy.end(), '\0');
}
