#pragma once
// The program's update: the window that downloads the newer version's
// archive from the address the version service gave, checks it against the
// digest the service gave with it, moves the running program file aside
// (name + "_bcp"), unpacks the archive over the program folder and starts
// the new program file while the running program ends. An archive whose
// digest does not check is deleted and nothing else is touched.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class TMessageBox;

// Starts the new program file and ends the running program. Tests replace
// it so that nothing is started or ended.
using TProgramRestarter = std::function<void(const QString& programFile)>;
void SetProgramRestarter(TProgramRestarter restarter);

// The archive's file name in the program folder.
inline const QString UpdateArchiveName = QStringLiteral("morvell.cab");

// Unpacks the ZIP archive into the folder. An entry whose name would lead
// out of the folder (an absolute name, "..") refuses the whole archive
// before anything is written. False with a reason when the archive cannot
// be read or a file cannot be written.
bool UnpackUpdateArchive(const QString& archive, const QString& folder, QString* error = nullptr);

// Whether the file's SHA-256 digest is the given one (hexadecimal, either
// case); never for an empty digest.
bool FileHasDigest(const QString& fileName, const QString& sha256Hex);

class TfrmAktualizacja : public QDialog {
    Q_OBJECT
public:
    TfrmAktualizacja(TMessageBox& messages, QWidget* parent = nullptr);

    // Set by the creator before showing.
    QString DownloadUrl;
    QString ExpectedSha256;
    int ExpectedSize = 10000; // in blocks of 1024 bytes
    // The running program file, moved to the backup name before the new
    // version is unpacked over the program folder.
    QString ProgramFile;

    QLabel* lblAkcja = nullptr;
    QProgressBar* prgPostep = nullptr;
    QLabel* imgZamknij = nullptr;
    QTimer* tmrPostep = nullptr;

    // The download and the update, run once by the timer.
    void tmrPostepTimer();

signals:
    // After the update ran, whatever its result.
    void UpdateFinished(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TMessageBox& m_messages;
    bool m_running = false;
};
