/*
 * Downloads an update archive, checks its SHA-256 digest and unpacks it over the program folder,
 * with the running program file kept under a backup name until the new one is in place. The
 * dialog's single-shot timer starts the work; until it fires, the close picture can cancel, and
 * after that it is ignored. Unpacking checks every entry name against the target folder before
 * writing anything. On success the restart hook, replaceable through SetProgramRestarter, starts
 * the new program file. A failure after the program file was moved puts the backup back, and every
 * failure emits UpdateFinished(false).
 */
#include "Aktualizacja_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "UslugiProducenta_U.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <zip.h>

#include <memory>

namespace {

// Empty until SetProgramRestarter sets it; while it is empty, restart uses the default below.
TProgramRestarter g_restarter;

void restart(const QString& programFile)
{
    if (g_restarter) {
        g_restarter(programFile);
        return;
    }
    // Default: the event loop is told to end, and the new program file is launched as its own
    // process without arguments.
    QCoreApplication::quit();
    QProcess::startDetached(programFile, {});
}

struct ZipCloser {
    // zip_discard closes the archive without writing anything back, which suits an archive opened
    // read-only.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The path of the entry inside the folder; empty when the name leads out
// of it or names nothing.
QString entryPath(const QString& folder, QString name)
{
    // Backslashes become slashes first so Windows-style names are checked the same way. A leading
    // slash or a drive letter such as "C:" makes the name absolute, and it is refused.
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/') || (name.size() > 1 && name.at(1) == u':'))
        return {};
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    // cleanPath resolves "..": with folder /p, the name "a/../../x" becomes "/x", which does not
    // start with "/p/" and is refused, while "sub/f.txt" gives "/p/sub/f.txt". A name that cleans
    // to the folder itself, such as ".", is refused too, since the path must lie below root + "/".
    const QString path = QDir::cleanPath(root + u'/' + name);
    return path.startsWith(root + u'/') ? path : QString();
}

} // namespace

void SetProgramRestarter(TProgramRestarter restarter) { g_restarter = std::move(restarter); }

bool FileHasDigest(const QString& fileName, const QString& sha256Hex)
{
    // A blank digest never matches, so a missing digest from the service cannot pass the check.
    if (sha256Hex.trimmed().isEmpty())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole file; a read error counts as a mismatch.
    if (!hash.addData(&file))
        return false;
    // The computed hex is lowercase; the given digest is trimmed and compared without regard to
    // case.
    return QString::fromLatin1(hash.result().toHex()).compare(sha256Hex.trimmed(), Qt::CaseInsensitive) == 0;
}

bool UnpackUpdateArchive(const QString& archive, const QString& folder, QString* error)
{
    // Every failure goes through this lambda; the reason is stored only when the caller passed a
    // place for it.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code));
    if (!zip)
        return fail(QStringLiteral("archive not readable (%1)").arg(code));
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    QStringList targets;
    // Every name is checked before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // A name libzip cannot return counts as leading out, so the whole archive is refused.
        const QString target = name ? entryPath(folder, QString::fromUtf8(name)) : QString();
        if (target.isEmpty())
            return fail(QStringLiteral("entry %1 leads out of the folder").arg(i));
        targets << target;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString& target = targets[int(i)];
        const QString name = QString::fromUtf8(zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        // An entry ending in a slash is a folder: the folder is made and nothing is read for it.
        if (name.endsWith(u'/') || name.endsWith(u'\\')) {
            if (!QDir().mkpath(target))
                return fail(QStringLiteral("folder %1 not made").arg(target));
            continue;
        }
        // The parent folder is made for each file, because an archive need not list folder entries
        // before the files in them.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return fail(QStringLiteral("folder of %1 not made").arg(target));
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        QFile out(target);
        // Truncate replaces an existing file of the same name, including files of the program
        // being updated.
        if (!in || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("%1 not written").arg(target));
        char buffer[16384];
        zip_int64_t n = 0;
        // Copies in 16 KiB chunks. A short write stops the unpacking, and a negative read after
        // the loop means the entry could not be decompressed.
        while ((n = zip_fread(in.get(), buffer, sizeof buffer)) > 0)
            if (out.write(buffer, n) != n)
                return fail(QStringLiteral("%1 not written").arg(target));
        if (n < 0)
            return fail(QStringLiteral("entry %1 not readable").arg(name));
    }
    return true;
}

TfrmAktualizacja::TfrmAktualizacja(TMessageBox& messages, QWidget* parent) : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("frmAktualizacja"));
    // Frameless and fixed in size; the style sheet draws the border that a window frame would
    // otherwise give.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(525, 198);
    setStyleSheet(QStringLiteral("QDialog#frmAktualizacja{background:#E9F2F9;border:2px solid #3782BF;}"
                                 "QLabel{color:#132852;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(17, 14, 17, 24);
    auto* title = new QLabel(QStringLiteral("Aktualizacja programu Zenobar 2017"), this);
    title->setObjectName(QStringLiteral("lblTytul"));
    title->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 16, true));
    column->addWidget(title);
    column->addStretch(1);
    lblAkcja = new QLabel(QStringLiteral("pobieram aktualizację..."), this);
    lblAkcja->setObjectName(QStringLiteral("lblAkcja"));
    lblAkcja->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13));
    column->addWidget(lblAkcja);
    prgPostep = new QProgressBar(this);
    prgPostep->setObjectName(QStringLiteral("prgPostep"));
    prgPostep->setFixedWidth(491);
    prgPostep->setTextVisible(false);
    column->addWidget(prgPostep);
    imgZamknij = new QLabel(QStringLiteral("✕"), this);
    imgZamknij->setObjectName(QStringLiteral("imgZamknij"));
    imgZamknij->setAlignment(Qt::AlignCenter);
    imgZamknij->setFixedSize(17, 17);
    imgZamknij->setCursor(Qt::PointingHandCursor);
    // The close picture is not in the layout. It is placed by hand in the top right corner, 6
    // pixels from the edges, and its clicks arrive through eventFilter.
    imgZamknij->move(width() - 17 - 6, 6);
    imgZamknij->installEventFilter(this);
    tmrPostep = new QTimer(this);
    tmrPostep->setObjectName(QStringLiteral("tmrPostep"));
    // The work begins half a second after the timer is started below, once the event loop runs.
    tmrPostep->setInterval(500);
    tmrPostep->setSingleShot(true);
    connect(tmrPostep, &QTimer::timeout, this, &TfrmAktualizacja::tmrPostepTimer);
    // FormCreate: the timer starts with the window.
    tmrPostep->start();
}

bool TfrmAktualizacja::eventFilter(QObject* watched, QEvent* e)
{
    // The close picture closes the window only before the download starts.
    if (watched == imgZamknij && e->type() == QEvent::MouseButtonRelease && !m_running) {
        tmrPostep->stop();
        reject();
        // Consumes the release. Once m_running is set, releases go on to QDialog's filter and
        // cancel nothing.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TfrmAktualizacja::tmrPostepTimer()
{
    tmrPostep->stop();
    // From here on, the close picture no longer cancels.
    m_running = true;
    lblAkcja->setText(QStringLiteral("pobieram nową wersję..."));
    const QString folder = QFileInfo(ProgramFile).absolutePath();
    const QString archive = QDir(folder).filePath(UpdateArchiveName);
    // The range is counted in KiB blocks; a non-positive ExpectedSize falls back to 10000.
    prgPostep->setRange(0, ExpectedSize > 0 ? ExpectedSize : 10000);
    prgPostep->setValue(0);
    const bool downloaded = MakerService::Download(QUrl(DownloadUrl.trimmed()), archive, [this](qint64 received) {
        // Bytes received become KiB blocks capped at the maximum. With ExpectedSize 2048,
        // 1,572,864 bytes show as 1536 of 2048, and anything past 2 MiB stays at 2048.
        prgPostep->setValue(int(qMin<qint64>(received / 1024, prgPostep->maximum())));
    });
    // An archive without the digest the service gave is not ours: it is
    // neither kept nor unpacked.
    const bool genuine = downloaded && FileHasDigest(archive, ExpectedSha256);
    if (!genuine) {
        QFile::remove(archive);
        m_messages.ShowInformation(QStringLiteral("Nie udało się ściągnąć pliku aktualizacji.\n\rProszę spróbować za pare minut."),
                                   1);
        emit UpdateFinished(false);
        reject();
        return;
    }
    const QString backup = ProgramFile + QStringLiteral("_bcp");
    // QFile::rename fails when the target exists, so an older backup is removed first. A
    // successful update leaves its backup behind, and the next update removes it here.
    if (QFile::exists(backup))
        QFile::remove(backup);
    // If the program file cannot be moved, nothing has been unpacked yet, and the checked archive
    // stays in the folder.
    if (!QFile::rename(ProgramFile, backup)) {
        emit UpdateFinished(false);
        reject();
        return;
    }
    prgPostep->setRange(0, 100);
    prgPostep->setValue(0);
    lblAkcja->setText(QStringLiteral("aktualizuję..."));
    // Lets the new label and progress bar paint before unpacking blocks the event loop. User input
    // is left queued, so nothing is handled in the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString why;
    const bool unpacked = UnpackUpdateArchive(archive, folder, &why);
    // The archive is deleted whether or not unpacking worked.
    QFile::remove(archive);
    // Also counts as a failure when the archive unpacked but did not contain the program file.
    if (!unpacked || !QFile::exists(ProgramFile)) {
        // The running program stays what it was: the backup goes back.
        QFile::remove(ProgramFile);
        // The rename needs ProgramFile to be gone, which is why it is removed first.
        QFile::rename(backup, ProgramFile);
        m_messages.ShowInformation(QStringLiteral("Nie udało się ściągnąć pliku aktualizacji.\n\rProszę spróbować za pare minut."),
                                   1);
        emit UpdateFinished(false);
        reject();
        return;
    }
    prgPostep->setValue(100);
    emit UpdateFinished(true);
    accept();
    // Runs after accept, so the dialog has closed and UpdateFinished(true) has been emitted before
    // the hook runs or the program ends.
    restart(ProgramFile);
}
