/*
 * Searches a chosen folder tree for the data file of the chosen kind on a worker thread, lists
 * each match and returns the selected path through ChosenPath with a modal result of mrOk.
 * btnSzukajClick starts the worker, which posts each folder entered, each file found and finally a
 * finish call as queued calls on the window's thread. FindFileSearchFinish is always the last of
 * these and joins and deletes the thread, so Searching() is true exactly between the start and
 * that call. A per-search shared abort flag lets Stop, Choose, closing and the destructor end the
 * walk, and stopAndWait drains the posted calls so no update reaches a window that is going away.
 */
#include "frmSzukajUserowShow_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is destroyed, so callers can test it before use.
QPointer<TfrmSzukajUserowShow> frmSzukajUserowShow;

namespace {

// Walks the folder and its subfolders (symbolic links to folders are not
// entered, so a loop of links cannot hold the search), telling each folder
// entered and each file of the name found; stops at its next step once
// `abort` is set.
void WalkFolders(const QString& root, const QString& fileName, const std::atomic<bool>& abort,
                 const std::function<void(const QString&)>& folderEntered,
                 const std::function<void(const QString&)>& fileFound)
{
    // A work list instead of recursion, so deep trees do not grow the call stack.
    QStringList pending{root};
    while (!pending.isEmpty() && !abort.load()) {
        const QString folder = pending.takeFirst();
        folderEntered(folder);
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                              QDir::Name | QDir::IgnoreCase | QDir::DirsLast);
        QStringList subfolders;
        for (const QFileInfo& entry : entries) {
            // Abort is tested per entry as well as per folder, so a large folder does not delay a
            // stop until its listing is finished.
            if (abort.load())
                return;
            if (entry.isDir()) {
                if (!entry.isSymLink())
                    subfolders << entry.absoluteFilePath();
            } else if (entry.fileName().compare(fileName, Qt::CaseInsensitive) == 0) {
                fileFound(entry.absoluteFilePath());
            }
        }
        // Depth first, in name order: a folder's subfolders before its
        // next sibling.
        pending = subfolders + pending;
    }
}

} // namespace

TfrmSzukajUserowShow::TfrmSzukajUserowShow(TModalWindows* modal, TMessageBox& messages, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Importuj dane osobowe, adresowe, autoryzujące..."), parent), m_messages(messages)
{
    setObjectName(QStringLiteral("frmSzukajUserowShow"));
    // The default dialog opens at the folder currently shown, so browsing continues from the last
    // choice.
    BrowseForFolder = [this](const QString& title) {
        return QFileDialog::getExistingDirectory(this, title, edSciezka->text(), QFileDialog::ShowDirsOnly);
    };
    const QFont font = HouseLook::Font(QStringLiteral("Tahoma"), 11);
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(10, 10, 10, 0);
    column->setSpacing(8);

    auto* placeRow = new QHBoxLayout;
    auto* placeCaption = new QLabel(QStringLiteral("Lokalizacja:"), pnlZawartosc);
    placeCaption->setFont(font);
    placeCaption->setFixedWidth(100);
    // The path starts at the file-system root and can only be changed through Browse, since the
    // edit is read-only.
    edSciezka = new QLineEdit(QDir::toNativeSeparators(QDir::rootPath()), pnlZawartosc);
    edSciezka->setObjectName(QStringLiteral("edSciezka"));
    edSciezka->setReadOnly(true);
    edSciezka->setFont(font);
    btnUstaw = new TTorvanButton(QStringLiteral("Przeglądaj"), pnlZawartosc);
    btnUstaw->setObjectName(QStringLiteral("btnUstaw"));
    btnUstaw->setFixedSize(100, 23);
    placeRow->addWidget(placeCaption);
    placeRow->addWidget(edSciezka, 1);
    placeRow->addWidget(btnUstaw);
    column->addLayout(placeRow);

    pnlRodzajDanych = new QFrame(pnlZawartosc);
    pnlRodzajDanych->setObjectName(QStringLiteral("pnlRodzajDanych"));
    auto* kindRow = new QHBoxLayout(pnlRodzajDanych);
    kindRow->setContentsMargins(0, 0, 0, 0);
    auto* kindCaption = new QLabel(QStringLiteral("Rodzaj danych:"), pnlRodzajDanych);
    kindCaption->setFont(font);
    kindCaption->setFixedWidth(100);
    cbWersjaProgramu = new QComboBox(pnlRodzajDanych);
    cbWersjaProgramu->setObjectName(QStringLiteral("cbWersjaProgramu"));
    cbWersjaProgramu->setFont(font);
    cbWersjaProgramu->addItems({QStringLiteral("Dane z programu Zenobar 2011 lub nowsze..."),
                                QStringLiteral("Dane z programu Morvell 2010 lub starsze...")});
    kindRow->addWidget(kindCaption);
    kindRow->addWidget(cbWersjaProgramu, 1);
    column->addWidget(pnlRodzajDanych);

    FoundFiles = new QTreeWidget(pnlZawartosc);
    FoundFiles->setObjectName(QStringLiteral("FoundFiles"));
    FoundFiles->setColumnCount(1);
    FoundFiles->setHeaderLabels({QStringLiteral("Lokalizacja")});
    FoundFiles->setHeaderHidden(true);
    FoundFiles->setRootIsDecorated(false);
    FoundFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    FoundFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    FoundFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FoundFiles->setFont(font);
    FoundFiles->setColumnWidth(0, 606);
    column->addWidget(FoundFiles, 1);

    StatusBar = new QStatusBar(pnlZawartosc);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 10));
    column->addWidget(StatusBar);

    // "Wyjdź" takes the place of the base's close button.
    btnZamknij->hide();
    auto* bar = static_cast<QHBoxLayout*>(pnlPrzyciski->layout());
    // Each button goes in just before the bar's last layout item, so the four appear in call
    // order.
    const auto addButton = [&](TTorvanButton*& button, const char* name, const QString& caption) {
        button = new TTorvanButton(caption, pnlPrzyciski);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(90, 23);
        button->setAutoDefault(false);
        bar->insertWidget(bar->count() - 1, button);
    };
    addButton(btnSzukaj, "btnSzukaj", QStringLiteral("Szukaj"));
    addButton(btnStop, "btnStop", QStringLiteral("Stop"));
    addButton(btnWybierz, "btnWybierz", QStringLiteral("Wybierz"));
    addButton(btnAnuluj, "btnAnuluj", QStringLiteral("Wyjdź"));
    btnStop->setEnabled(false);

    connect(btnUstaw, &QPushButton::clicked, this, &TfrmSzukajUserowShow::btnUstawClick);
    connect(btnSzukaj, &QPushButton::clicked, this, &TfrmSzukajUserowShow::btnSzukajClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmSzukajUserowShow::btnStopClick);
    connect(btnWybierz, &QPushButton::clicked, this, &TfrmSzukajUserowShow::btnWybierzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmSzukajUserowShow::btnAnulujClick);
    connect(FoundFiles, &QTreeWidget::itemDoubleClicked, this, &TfrmSzukajUserowShow::btnWybierzClick);
    // A list of the other data kind would offer files of the wrong kind.
    connect(cbWersjaProgramu, &QComboBox::currentIndexChanged, FoundFiles, &QTreeWidget::clear);
    resize(660, 420);
}

// Destroying the window during a search first stops the worker and handles its posted calls, so
// none reaches a deleted window.
TfrmSzukajUserowShow::~TfrmSzukajUserowShow() { stopAndWait(); }

QString TfrmSzukajUserowShow::DataFileName(int kind)
{
    // Kind 1 is the XML data; any other index, including -1 for no selection, gives "Dane.mdb".
    return kind == 1 ? QStringLiteral("users.xml") : QStringLiteral("Dane.mdb");
}

bool TfrmSzukajUserowShow::XmlKindChosen() const { return cbWersjaProgramu->currentIndex() == 1; }

void TfrmSzukajUserowShow::FormShow()
{
    // A path chosen on an earlier showing is dropped, so a caller that gets no mrOk reads an empty
    // ChosenPath.
    ChosenPath.clear();
    if (!Searching())
        btnStop->setEnabled(false);
    if (cbWersjaProgramu->currentIndex() < 0)
        cbWersjaProgramu->setCurrentIndex(0);
}

void TfrmSzukajUserowShow::btnUstawClick()
{
    const QString folder = BrowseForFolder ? BrowseForFolder(QStringLiteral("Wybierz lokalizację")) : QString();
    if (!folder.isEmpty())
        edSciezka->setText(QDir::toNativeSeparators(folder));
}

void TfrmSzukajUserowShow::btnSzukajClick()
{
    // Only one search at a time; a second click while one runs does nothing.
    if (Searching())
        return;
    const QString fileName = DataFileName(cbWersjaProgramu->currentIndex());
    const QString root = QDir::fromNativeSeparators(edSciezka->text());
    FindFileSearchBegin();
    // A new flag for each search, so a stop request from an earlier search cannot end this one.
    m_abort = std::make_shared<std::atomic<bool>>(false);
    // The worker holds the abort flag and a guarded pointer to the window:
    // what it found is handed to the window's thread, in order.
    const std::shared_ptr<std::atomic<bool>> abort = m_abort;
    const QPointer<TfrmSzukajUserowShow> window(this);
    m_worker = QThread::create([root, fileName, abort, window] {
        // Queued calls run in the order posted, on the window's thread, so folders and matches are
        // shown in walk order and the finish call comes last; each call checks the guarded pointer
        // before touching the window.
        const auto post = [window](auto call) {
            QMetaObject::invokeMethod(window.data(), std::move(call), Qt::QueuedConnection);
        };
        WalkFolders(
            root, fileName, *abort,
            [&](const QString& folder) { post([window, folder] { if (window) window->FindFileFolderChange(folder); }); },
            [&](const QString& path) { post([window, path] { if (window) window->FindFileFileMatch(path); }); });
        // The flag is read after the walk, so a stop that lands after the last folder still marks
        // the search as interrupted.
        const bool aborted = abort->load();
        post([window, aborted] { if (window) window->FindFileSearchFinish(aborted); });
    });
    m_worker->start();
}

void TfrmSzukajUserowShow::FindFileSearchBegin()
{
    FolderCount = 0;
    FoundFiles->setUpdatesEnabled(false);
    FoundFiles->clear();
    FoundFiles->setUpdatesEnabled(true);
    m_searchStart.start();
    setIdle(false);
}

void TfrmSzukajUserowShow::FindFileFolderChange(const QString& folder)
{
    ++FolderCount;
    StatusBar->showMessage(QDir::toNativeSeparators(folder));
}

void TfrmSzukajUserowShow::FindFileFileMatch(const QString& path)
{
    // Checked again when the call is handled, so a file deleted after it was found is not listed.
    if (!QFileInfo(path).isFile())
        return;
    auto* item = new QTreeWidgetItem(FoundFiles, {QDir::toNativeSeparators(path)});
    item->setToolTip(0, item->text(0));
}

void TfrmSzukajUserowShow::FindFileSearchFinish(bool aborted)
{
    // The worker's last act is posting this call, so wait returns once its thread ends. m_worker
    // may already be null when stopAndWait reaches here through sendPostedEvents and finishes the
    // cleanup.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }
    // Seconds with three decimals and the program's decimal comma.
    const QString seconds = QString::number(m_searchStart.elapsed() / 1000.0, 'f', 3).replace(u'.', u',');
    const QString counts = QStringLiteral("%1 folderów i %2 plików znalezionych - %3 sekund")
                               .arg(FolderCount)
                               .arg(FoundFiles->topLevelItemCount())
                               .arg(seconds);
    StatusBar->showMessage(aborted ? QStringLiteral("Szukanie przerwane - ") + counts : counts);
    setIdle(true);
    emit SearchFinished();
}

void TfrmSzukajUserowShow::setIdle(bool idle)
{
    // While searching only Stop is usable; Browse, Search, Choose and Exit come back when the
    // search ends.
    for (QWidget* w : {static_cast<QWidget*>(btnWybierz), static_cast<QWidget*>(btnSzukaj),
                       static_cast<QWidget*>(btnAnuluj), static_cast<QWidget*>(btnUstaw)})
        w->setEnabled(idle);
    btnStop->setEnabled(!idle);
}

void TfrmSzukajUserowShow::btnStopClick()
{
    if (!Searching())
        return;
    StatusBar->showMessage(QStringLiteral("Przerywanie szukania, proszę czekać..."));
    m_abort->store(true);
    StatusBar->clearMessage();
}

void TfrmSzukajUserowShow::stopAndWait()
{
    // With no worker there is nothing to drain, so this returns at once.
    if (!Searching())
        return;
    m_abort->store(true);
    m_worker->wait();
    // What the worker handed over before it stopped, its Finish last.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (m_worker) {
        delete m_worker;
        m_worker = nullptr;
    }
}

void TfrmSzukajUserowShow::btnWybierzClick()
{
    // A running search is ended first, so the list is complete and no further match is added while
    // the choice is made.
    stopAndWait();
    ChosenPath.clear();
    if (FoundFiles->topLevelItemCount() == 0) {
        m_messages.ShowInformation(QStringLiteral("Wybierz SZUKAJ aby odnaleźć lokalizacje plików z danymi."), 1);
        return;
    }
    const QList<QTreeWidgetItem*> selected = FoundFiles->selectedItems();
    if (selected.isEmpty()) {
        m_messages.ShowInformation(QStringLiteral("Zaznacz jeden z elementów listy."), 1);
        return;
    }
    // The path is handed back with forward slashes, the way it was shown with native ones.
    ChosenPath = QDir::fromNativeSeparators(selected.first()->text(0));
    SetModalResult(mrOk);
}

void TfrmSzukajUserowShow::btnAnulujClick() { actZamknijExecute(); }

void TfrmSzukajUserowShow::done(int result)
{
    // The window never closes under a running search.
    stopAndWait();
    // Runs for every way the modal window ends, including Exit and Choose.
    TwzShow::done(result);
}
