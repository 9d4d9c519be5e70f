#pragma once
// The find-data window: searches a folder and all its subfolders for the
// data files of earlier seasons of the program, lists what it finds and
// hands the chosen file's path to its caller. The search runs on a worker
// thread; every change of the window is made on the user-interface thread,
// in the order the worker found things. One window serves the whole run of
// the program (the main window makes it); each caller shows it modally and
// reads ChosenPath afterwards.
#include "wzShow_U.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QStatusBar;
class QThread;
class QTreeWidget;
class TMessageBox;
class TTorvanButton;

class TfrmSzukajUserowShow : public TwzShow {
    Q_OBJECT
public:
    TfrmSzukajUserowShow(TModalWindows* modal, TMessageBox& messages, QWidget* parent = nullptr);
    ~TfrmSzukajUserowShow() override;

    // The file names of the two data kinds.
    static QString DataFileName(int kind);

    QLineEdit* edSciezka = nullptr;
    TTorvanButton* btnUstaw = nullptr;
    QFrame* pnlRodzajDanych = nullptr;
    QComboBox* cbWersjaProgramu = nullptr;
    QTreeWidget* FoundFiles = nullptr;
    TTorvanButton* btnSzukaj = nullptr;
    TTorvanButton* btnStop = nullptr;
    TTorvanButton* btnWybierz = nullptr;
    TTorvanButton* btnAnuluj = nullptr;
    QStatusBar* StatusBar = nullptr;

    // The chosen file's full path; empty when none was chosen.
    QString ChosenPath;
    // Folders entered by the current (or last) search.
    int FolderCount = 0;
    // Whether the data kind of the old XML file ("users.xml") is chosen.
    bool XmlKindChosen() const;
    bool Searching() const { return m_worker != nullptr; }

    // Asks for a folder; empty when the user cancelled. The platform's
    // folder window unless a test answers it.
    std::function<QString(const QString& title)> BrowseForFolder;

    void btnUstawClick();
    void btnSzukajClick();
    void btnStopClick();
    void btnWybierzClick();
    void btnAnulujClick();

signals:
    // After the result line of a search was shown.
    void SearchFinished();

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void FindFileSearchBegin();
    void FindFileFolderChange(const QString& folder);
    void FindFileFileMatch(const QString& path);
    void FindFileSearchFinish(bool aborted);
    void setIdle(bool idle);
    // Asks a running search to stop and waits until its Finish was handled.
    void stopAndWait();

    TMessageBox& m_messages;
    QElapsedTimer m_searchStart;
    std::shared_ptr<std::atomic<bool>> m_abort;
    QThread* m_worker = nullptr;
};

// The one find-data window of the run, made by the main window; null
// before that (a caller then makes a window of its own).
extern QPointer<TfrmSzukajUserowShow> frmSzukajUserowShow;
