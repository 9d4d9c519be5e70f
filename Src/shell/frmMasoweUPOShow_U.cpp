/*
 * Builds one window that shows either an electronic filing receipt or the gateway's message for a
 * reference number, and prints whichever is shown. ShowReceipt and ShowMessage fill the widgets,
 * record the mode in IsReceipt and swap the receipt panels with the message box. FormShow then
 * switches the heading to match. bDrukujClick reads IsReceipt to pick the report: either the
 * message box's lines, or the receipt kept in m_receipt with the information labels (unless
 * SkipInfoCells is set). The filled report goes to a print window.
 */
#include "frmMasoweUPOShow_U.h"

#include "DrukExportPDF_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "frmDrukPotwierdzenieU.h"
#include "frmUPOShow_U.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

// The base window gets the services' modal handler and the receipt caption. The services reference
// is kept for help, messages and the print window, so it must outlive this window.
TfrmMasoweUPOShow::TfrmMasoweUPOShow(TProgramServices& services, QWidget* parent)
    : TwzShow(services.Modal, QStringLiteral("Urzędowe Poświadczenie Odbioru"), parent), m_services(services)
{
    setObjectName(QStringLiteral("frmMasoweUPOShow"));
    setWindowTitle(QStringLiteral("Komunikat o e-deklaracji"));
    resize(780, 640);
    auto* body = new QVBoxLayout(pnlZawartosc);
    body->setContentsMargins(16, 10, 16, 8);

    // One bold 16-pixel font serves both headings; FormShow shows only one of them at a time.
    QFont big = font();
    big.setBold(true);
    big.setPixelSize(16);
    lblUPO_DUZE = new QLabel(QStringLiteral("URZĘDOWE POŚWIADCZENIE ODBIORU\n     DOKUMENTU ELEKTRONICZNEGO"), pnlZawartosc);
    lblUPO_DUZE->setObjectName(QStringLiteral("lblUPO_DUZE"));
    lblUPO_DUZE->setFont(big);
    lblUPO_DUZE->setAlignment(Qt::AlignHCenter);
    body->addWidget(lblUPO_DUZE);
    auto* infoLine = new QHBoxLayout;
    lblINFORMACJA_DUZE = new QLabel(QStringLiteral("INFORMACJA DLA NUMERU DOKUMENTU"), pnlZawartosc);
    lblINFORMACJA_DUZE->setObjectName(QStringLiteral("lblINFORMACJA_DUZE"));
    lblINFORMACJA_DUZE->setFont(big);
    infoLine->addWidget(lblINFORMACJA_DUZE);
    // Read-only because it only echoes the reference number passed to ShowMessage.
    edRef = new QLineEdit(pnlZawartosc);
    edRef->setObjectName(QStringLiteral("edRef"));
    edRef->setReadOnly(true);
    infoLine->addWidget(edRef, 1);
    body->addLayout(infoLine);

    // Adds small 10-pixel word-wrapped notes under the heading, stacked in the order they are
    // added.
    auto note = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, pnlZawartosc);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        body->addWidget(l);
    };
    note("lblGwiazdka", QStringLiteral("Dane zawarte w Urzędowym Poświadczeniu Odbioru przekazywane są z systemu "
                                       "e-Deklaracje Ministerstwa Finansów"));
    note("lblGwiazdka1", QStringLiteral("w niezmienionej formie. Format daty, użyte nazwy i skróty oraz postać danych są "
                                        "określone przez Ministerstwo Finansów."));

    // Puts a caption in column 0 of the grid row and returns the widget that AddReceiptValueLabel
    // places for that row, so each receipt field takes one call. The fixed caption width keeps
    // both grids aligned.
    auto labelled = [&](QWidget* parent, QGridLayout* grid, int r, const QString& caption, const char* name) {
        auto* c = new QLabel(caption, parent);
        c->setWordWrap(true);
        // One width for the captions of both blocks, so that the values line up.
        c->setFixedWidth(320);
        grid->addWidget(c, r, 0);
        return AddReceiptValueLabel(parent, grid, r, name);
    };
    // The information block holds the row's person, form name and send date; bDrukujClick prints
    // these texts unless SkipInfoCells is set.
    panInformacje = new QWidget(pnlZawartosc);
    panInformacje->setObjectName(QStringLiteral("panInformacje"));
    auto* info = new QGridLayout(panInformacje);
    info->setContentsMargins(0, 4, 0, 0);
    info->addWidget(new QLabel(QStringLiteral("<b>INFORMACJE</b>"), panInformacje), 0, 0, 1, 2);
    lblInfoPodatnik = labelled(panInformacje, info, 1, QStringLiteral("Podatnik:"), "lblInfoPodatnik");
    lblInfoDeklaracja = labelled(panInformacje, info, 2, QStringLiteral("Deklaracja:"), "lblInfoDeklaracja");
    lblInfoData = labelled(panInformacje, info, 3, QStringLiteral("Data wysyłki:"), "lblInfoData");
    body->addWidget(panInformacje);

    panUPO = new QWidget(pnlZawartosc);
    panUPO->setObjectName(QStringLiteral("panUPO"));
    auto* upo = new QGridLayout(panUPO);
    upo->setContentsMargins(0, 6, 0, 0);
    auto* receiver = new QLabel(QStringLiteral("<b>NAZWA PEŁNA PODMIOTU, KTÓREMU DORĘCZONO DOKUMENT ELEKTRONICZNY</b>"), panUPO);
    upo->addWidget(receiver, 0, 0, 1, 2);
    // Plain text, so the receiver's name is never read as markup; it spans both columns instead of
    // having a caption.
    lblNazwaPodmiotu = new QLabel(panUPO);
    lblNazwaPodmiotu->setObjectName(QStringLiteral("lblNazwaPodmiotu"));
    lblNazwaPodmiotu->setTextFormat(Qt::PlainText);
    upo->addWidget(lblNazwaPodmiotu, 1, 0, 1, 2);
    lblIdentzfikator = labelled(panUPO, upo, 2, QStringLiteral("Identyfikator dokumentu:"), "lblIdentzfikator");
    lblUrzadSkarbowy = labelled(panUPO, upo, 3, QStringLiteral("Urząd skarbowy, do którego został złożony dokument"),
                                "lblUrzadSkarbowy");
    upo->addWidget(new QLabel(QStringLiteral("<b>INFORMACJE O DOKUMENCIE</b><br>Dokument został zarejestrowany w systemie "
                                             "teleinformatycznym Ministerstwa Finansów"),
                              panUPO),
                   4, 0, 1, 2);
    lbldnia = labelled(panUPO, upo, 5, QStringLiteral("Dnia (data, czas)"), "lbldnia");
    lblSkrot1 = labelled(panUPO, upo, 6,
                         QStringLiteral("Skrót złożonego dokumentu - identyczny z wartością użytą do podpisu dokumentu:"),
                         "lblSkrot1");
    lblSkrot2 = labelled(panUPO, upo, 7,
                         QStringLiteral("Skrót dokumentu w postaci otrzymanej przez system (łącznie z podpisem "
                                        "elektronicznym):"),
                         "lblSkrot2");
    lblNazwa = labelled(panUPO, upo, 8,
                        QStringLiteral("Dokument zweryfikowano pod względem zgodności ze strukturą logiczną:"), "lblNazwa");
    lblStempel = labelled(panUPO, upo, 9, QStringLiteral("Stempel czasu:"), "lblStempel");
    lblNIP1 = labelled(panUPO, upo, 10, QStringLiteral("NIP / PESEL podmiotu występującego jako pierwszy na dokumencie:"),
                       "lblNIP1");
    lblNIP2 = labelled(panUPO, upo, 11, QStringLiteral("NIP / PESEL podmiotu występującego jako drugi na dokumencie:"),
                       "lblNIP2");
    body->addWidget(panUPO, 1);
    // The message box for ShowMessage: hidden in receipt mode and given the same stretch as the
    // receipt panel, so whichever is visible fills the space.
    memoBlad = new QTextEdit(pnlZawartosc);
    memoBlad->setObjectName(QStringLiteral("memoBlad"));
    memoBlad->setReadOnly(true);
    memoBlad->setAcceptRichText(false);
    memoBlad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoBlad->hide();
    body->addWidget(memoBlad, 1);

    // The inherited close button gives way to the window's own three.
    btnZamknij->hide();
    // Each new button is inserted before the bar's last item, so successive calls keep their order
    // (Drukuj, Porady, Zamknij), all ahead of that last item.
    auto* bar = qobject_cast<QHBoxLayout*>(pnlPrzyciski->layout());
    auto button = [&](const char* name, const QString& caption, int width) {
        auto* b = new TTorvanButton(caption, pnlPrzyciski);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 23);
        bar->insertWidget(bar->count() - 1, b);
        return b;
    };
    bDrukuj = button("bDrukuj", QStringLiteral("Drukuj"), 100);
    bPorady = button("bPorady", QStringLiteral("Porady"), 100);
    btnZamknij2 = button("btnZamknij2", QStringLiteral("Zamknij"), 100);
    // Made the default button so Enter closes the window through the base class's close action.
    btnZamknij2->setDefault(true);
    connect(bDrukuj, &QPushButton::clicked, this, &TfrmMasoweUPOShow::bDrukujClick);
    connect(bPorady, &QPushButton::clicked, this, [this] { m_services.ShowHelp(QStringLiteral("e_deklaracje")); });
    connect(btnZamknij2, &QPushButton::clicked, this, &TwzShow::actZamknijExecute);
}

// Receipt mode shows the large receipt heading; message mode shows the information heading
// together with the reference field.
void TfrmMasoweUPOShow::FormShow()
{
    lblUPO_DUZE->setVisible(IsReceipt);
    lblINFORMACJA_DUZE->setVisible(!IsReceipt);
    edRef->setVisible(!IsReceipt);
}

void TfrmMasoweUPOShow::ShowReceipt(const TUpoDane& receipt, const QString& person, const QString& formName,
                                    const QString& sendDate)
{
    IsReceipt = true;
    // The receipt is kept whole so printing uses the receipt itself rather than the label texts.
    m_receipt = receipt;
    SourcePerson = person;
    lblIdentzfikator->setText(receipt.ReferenceNumber);
    // One receiver name that arrives with a numeric character reference in place of a letter is
    // shown spelled out; any other name is shown as received.
    lblNazwaPodmiotu->setText(receipt.Receiver == QLatin1String("Ministerstwo Finans&#xF3;w")
                                  ? QStringLiteral("Ministerstwo Finansów")
                                  : receipt.Receiver);
    lblSkrot1->setText(receipt.DocumentDigest);
    lblSkrot2->setText(receipt.StructureDigest);
    lblNazwa->setText(receipt.StructureName);
    lbldnia->setText(receipt.ArrivalDate);
    lblStempel->setText(receipt.TimeStamp);
    lblNIP1->setText(receipt.Identifier1);
    lblNIP2->setText(receipt.Identifier2);
    lblInfoPodatnik->setText(person);
    lblInfoDeklaracja->setText(formName);
    lblInfoData->setText(sendDate);
    lblUrzadSkarbowy->setText(receipt.TaxOffice);
    // Shows the receipt panels and hides the message box, undoing any earlier ShowMessage.
    // FormShow is called here so the heading follows the mode at once.
    panInformacje->show();
    panUPO->show();
    memoBlad->hide();
    FormShow();
}

void TfrmMasoweUPOShow::ShowMessage(const QString& message, const QString& reference)
{
    IsReceipt = false;
    // The leading newline leaves an empty first line above the message; when printed, that empty
    // line also becomes the first status line.
    memoBlad->setPlainText(QStringLiteral("\n") + message);
    edRef->setText(reference);
    // The message covers the receipt's panels.
    panInformacje->hide();
    panUPO->hide();
    memoBlad->show();
    FormShow();
}

void TfrmMasoweUPOShow::bDrukujClick()
{
    // The title joins the person, the program's tax year and today's date, and also becomes the
    // print window's output name. Month and day are not zero-padded, so month 3 and day 5 end the
    // title in "-3-5".
    const QDate today = QDate::currentDate();
    const QString title = QStringLiteral("UPO dla ") + SourcePerson + QStringLiteral(" za rok ")
        + QString::number(ProgramTaxYear) + QStringLiteral(" - ")
        + QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
    TQvrReport report;
    QString error;
    bool filled;
    // In message mode every line of the box, including the empty first one, becomes one status
    // line of the report.
    if (!IsReceipt) {
        QList<TStatusLine> lines;
        for (const QString& line : memoBlad->toPlainText().split(QLatin1Char('\n')))
            lines << TStatusLine{ line };
        filled = FillStatusReport(lines, title, report, &error);
    } else {
        TUpoRowInfo row;
        // With SkipInfoCells the row stays default-constructed, so the receipt is printed without
        // the information labels' texts.
        if (!SkipInfoCells)
            row = TUpoRowInfo{ lblInfoPodatnik->text(), lblInfoDeklaracja->text(), lblInfoData->text(), -1 };
        filled = FillReceiptReport(m_receipt, row, title, report, &error);
    }
    // On a failed fill only a general message is shown; the error text from the fill function is
    // not displayed, and no print window opens.
    if (!filled) {
        m_services.Messages.ShowInformation(QStringLiteral("Błąd podczas odczytu druku urzędowego poświadczenia."), 3);
        return;
    }
    // The print window lives on the stack, so it is destroyed when this method returns. The
    // paper-type frame is hidden before the report is added.
    TfrmDrukPotwierdzenie window(m_services, this);
    window.OutputName = title;
    window.SetVisibleRamka(DrukGrupa::RodzajPapieru, false);
    window.AddReport(report);
    window.ShowModal();
}
