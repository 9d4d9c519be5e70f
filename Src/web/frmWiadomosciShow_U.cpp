/*
 * Builds the news window: a browser over the content panel and a hidden "do not show again" box at
 * the front of the button bar. Every close goes through done(), which runs FormCloseQuery before
 * the base class closes the dialog.
 */
#include "frmWiadomosciShow_U.h"

#include "IniFile_U.h"

#include <QFrame>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEngineView>

TfrmWiadomosciShow::TfrmWiadomosciShow(TModalWindows* modal, const QString& marksFile, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Wiadomości"), parent), m_marksFile(marksFile)
{
    setObjectName(QStringLiteral("frmWiadomosciShow"));
    resize(781, 550 + 26);
    auto* layout = new QVBoxLayout(pnlZawartosc);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(pnlZawartosc);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    layout->addWidget(WebBrowser);
    cbKomunikat = new QCheckBox(QStringLiteral("Nie pokazuj więcej najnowszego komunikatu"), pnlPrzyciski);
    cbKomunikat->setObjectName(QStringLiteral("cbKomunikat"));
    cbKomunikat->hide();
    if (auto* bar = qobject_cast<QHBoxLayout*>(pnlPrzyciski->layout()))
        bar->insertWidget(0, cbKomunikat);
}

void TfrmWiadomosciShow::FormCloseQuery()
{
    if (!cbKomunikat->isChecked())
        return;
    TIniFile marks(m_marksFile);
    // For example, NewsNumber 7 gives key "Kom7" in section "Komunikaty". Any earlier value is
    // removed and 1 is written.
    const QString key = QStringLiteral("Kom%1").arg(NewsNumber);
    marks.DeleteKey(QStringLiteral("Komunikaty"), key);
    marks.WriteInteger(QStringLiteral("Komunikaty"), key, 1);
}

void TfrmWiadomosciShow::done(int result)
{
    // This runs for every result, accepted or rejected, so the mark is written however the window
    // closes.
    FormCloseQuery();
    TwzShow::done(result);
}
