/*
 * Shows pages in a text browser, either a local file or a web address turned into a clickable
 * link. Builds the KRS-change question window, whose two buttons set Keep before closing with OK
 * or Cancel. Also tells focus changes made by the user apart from those the program makes.
 */
#include "frmKomunikatZmianaKRSShow_U.h"

#include "TorvanButton.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

void ShowPageIn(QTextBrowser* browser, const QString& address)
{
    const QString a = address.trimmed();
    // fromUserInput turns a bare path into a "file:" URL. When the result is not local, the
    // trimmed text itself is tried as a path.
    const QUrl url = QUrl::fromUserInput(a);
    const QString file = url.isLocalFile() ? url.toLocalFile() : a;
    // Empty text is ruled out first, so no empty path is tested as a file.
    if (!a.isEmpty() && QFileInfo(file).isFile()) {
        // The absolute path makes relative paths independent of the browser's search paths.
        browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
        return;
    }
    // Clearing first leaves the browser empty for an address that is neither an existing file nor
    // an http or https address, instead of keeping the previous page.
    browser->clear();
    // Both the link target and its shown text are HTML-escaped before they go into the markup.
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        browser->setHtml(QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                             .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), url.toDisplayString().toHtmlEscaped()));
}

TfrmKomunikatZmianaKRSShow::TfrmKomunikatZmianaKRSShow(TModalWindows* modal, const QString& pageAddress,
                                                       QWidget* parent)
    : TwzForma(modal, parent), m_address(pageAddress)
{
    setObjectName(QStringLiteral("frmKomunikatZmianaKRSShow"));
    QFrame* content = nullptr;
    QFrame* buttons = nullptr;
    QHBoxLayout* bar = BuildContentFrame(QStringLiteral("Zmiana KRS"), content, buttons);
    resize(640, 420 + 26);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    wbZawartosc = new QTextBrowser(content);
    wbZawartosc->setObjectName(QStringLiteral("wbZawartosc"));
    wbZawartosc->setOpenExternalLinks(true);
    column->addWidget(wbZawartosc);
    bar->setSpacing(8);
    bTakZmien = new TTorvanButton(QStringLiteral("Pozostawiam KRS wpisany przeze mnie"), buttons);
    bTakZmien->setObjectName(QStringLiteral("bTakZmien"));
    bTakZmien->setFixedSize(250, 23);
    bTakZmien->setDefault(true);
    bNieZostanPrzyDomyslnym = new TTorvanButton(QStringLiteral("Powracam do domyślnego KRS"), buttons);
    bNieZostanPrzyDomyslnym->setObjectName(QStringLiteral("bNieZostanPrzyDomyslnym"));
    bNieZostanPrzyDomyslnym->setFixedSize(210, 23);
    bar->addWidget(bTakZmien);
    bar->addWidget(bNieZostanPrzyDomyslnym);
    bar->addStretch(1);
    // Keep is set before SetModalResult, so the caller can read the answer once the window has
    // closed.
    connect(bTakZmien, &QPushButton::clicked, this, [this] {
        Keep = true;
        SetModalResult(mrOk);
    });
    connect(bNieZostanPrzyDomyslnym, &QPushButton::clicked, this, [this] {
        Keep = false;
        SetModalResult(mrCancel);
    });
}

void TfrmKomunikatZmianaKRSShow::FormShow()
{
    // Resetting on every showing means a window closed without either button, or shown again,
    // reports the revert answer.
    Keep = false;
    ShowPageIn(wbZawartosc, m_address);
}

bool UserFocus(const QFocusEvent* e)
{
    // Only these four reasons count as the user's; any other reason, such as a popup closing or
    // window activation, returns false.
    switch (e->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}
