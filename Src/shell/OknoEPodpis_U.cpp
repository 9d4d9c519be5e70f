/*
 * Drives the last steps of filing one stored e-declaration in a modal window whose stacked pages
 * follow one another: page 0 shows the form and its annexes, page 1 follows a certificate
 * signature, page 3 follows authorisation data, and page 2 follows the sending. The shared button
 * bDalej does a different step on each page. noteMainPageChanged relabels the buttons and the help
 * text whenever the page changes. All signing, authorising and sending goes through the owned
 * TEPodpisWysylka. m_summary gathers the names, the authorisation data and the reference number
 * that FillSummaryReport later puts into the printed summary. LoadDeclaration must run before the
 * window is used, since it loads the row that every later step works on.
 */
#include "OknoEPodpis_U.h"

#include "Cells_EDEKL_PODSUMOWANIE.h"
#include "DrukExportPDF_U.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EDeklaracje_okno_U.h"
#include "FilingWindowParts_U.h"
#include "GateService.h"
#include "OknoEPodpis_dane_aut_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "TemplateResources.h"
#include "dmBazaDanych_U.h"
#include "frmCertyfikat_U.h"
#include "frmDrukDeklaracja_U.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace {

// Adds a label with no text, bold, 15 pixels high and centred horizontally; the constructor uses
// it for the step title that noteMainPageChanged fills in.
QLabel* titleLabel(QWidget* parent, QBoxLayout* layout, const char* name)
{
    QLabel* l = filing::AddLabel(parent, layout, name, {});
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(15);
    l->setFont(f);
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

} // namespace

bool FillSummaryReport(const TSendingSummary& summary, const QString& title, TQvrReport& report)
{
    using namespace cells::EDEKL_PODSUMOWANIE;
    // An empty template means there is nothing to print, so the caller gets false and shows no
    // print window.
    const QByteArray xml = zen::templates::templateXml(QStringLiteral("EDEKL_PODSUMOWANIE"));
    if (xml.isEmpty())
        return false;
    report.AutoLoadData = false;
    // A script the engine rejects also yields false, so the exception does not leave the function.
    try {
        report.SetScript(xml);
    } catch (const std::exception&) {
        return false;
    }
    const TDaneAutoryzujace& a = summary.Authorisation;
    // Each pair ties a template cell to a summary value; after a certificate signature
    // btnDrukujClick has emptied the authorisation fields, so those cells come out empty.
    const std::pair<cells::TCellName, QString> values[] = {
        { kom_wybrana_deklaracja, summary.FormName },
        { kom_wybrane_zalaczniki, summary.AttachmentNames },
        { kom_dane_nip_pesel, a.Identifier },
        { kom_dane_imie, a.FirstName },
        { kom_dane_nazwisko, a.Surname },
        { kom_dane_data_ur, a.BirthDate },
        { kom_dane_kwota_poprz, summary.AmountText },
        { kom_nr_referencyjny, summary.ReferenceNumber },
    };
    for (const auto& [cell, value] : values)
        report.FindCell(cell)->SetValueAsString(value);
    // The label names the kind of identifier; any other length keeps the
    // template's label.
    const qsizetype length = a.Identifier.trimmed().size();
    // For example " 12345678901 " trims to 11 characters and reads "PESEL:"; if the label object
    // is not found, nothing is changed.
    if (auto* label = dynamic_cast<TfrxMemoView*>(report.EngineReport()->FindObject(QStringLiteral("kom_dane_nip_pesel_lab")))) {
        if (length == 11)
            label->Text = QStringLiteral("PESEL:");
        else if (length == 10)
            label->Text = QStringLiteral("NIP:");
    }
    // The title names the report and is also its description, the same text the print window gets
    // as OutputName.
    report.ReportName = title;
    report.EngineReport()->ReportOptions.Description = QStringList{ title };
    return true;
}

// For example, taxpayer "ABC" and form "PIT-37" give "NR REF dla ABC dekl. PIT-37 za rok ", then
// ProgramTaxYear, " - " and PdfNameDate(today); an empty taxpayer leaves two spaces after "dla".
QString SummaryPrintTitle(const QString& taxpayer, const QString& formName, const QDate& today)
{
    return QStringLiteral("NR REF dla ") + taxpayer + QStringLiteral(" dekl. ") + formName + QStringLiteral(" za rok ")
        + QString::number(ProgramTaxYear) + QStringLiteral(" - ") + PdfNameDate(today);
}

// Builds every page and button once, and the buttons start in their state for page 0; the four
// pages must be added in the order 0 to 3 because the rest of the class refers to them only by
// index.
TFOknoEPodpis::TFOknoEPodpis(TProgramServices& services, qint64 rowId, bool testGateway, QWidget* parent)
    : TwzForma(services.Modal, parent), TestGateway(testGateway), m_services(services), m_rowId(rowId),
      m_filing(std::make_unique<TEPodpisWysylka>(services, rowId))
{
    setObjectName(QStringLiteral("FOknoEPodpis"));
    setWindowTitle(QStringLiteral("E-Deklaracje - Podpisz i wyślij Swój dokument!"));
    BuildFrame(QStringLiteral("E-Deklaracje - Podpisz i wyślij Swój dokument!"));
    resize(720, 520);
    const filing::TWindowParts p = filing::MakeParts(*this);
    lTytulKroku = titleLabel(p.body, p.bodyLayout, "lTytulKroku");
    // The test gateway is named on every page: such a sending is no filing.
    lblTestowy = filing::AddLabel(p.body, p.bodyLayout, "lblTestowy",
                                  QStringLiteral("<b style='color:#C00000'>WYSYŁKA NA SERWER TESTOWY – to nie jest "
                                                 "oficjalne złożenie deklaracji.</b>"));
    lblTestowy->setVisible(testGateway);
    noteMain = new QStackedWidget(p.body);
    noteMain->setObjectName(QStringLiteral("noteMain"));
    p.bodyLayout->addWidget(noteMain, 1);

    // Each call appends a page to noteMain and returns its layout, so a page's index is its
    // position in these calls; the noteMain->widget(n) calls below rely on that.
    auto page = [this](const char* name) {
        auto* w = new QWidget(noteMain);
        w->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(w);
        noteMain->addWidget(w);
        return l;
    };
    QVBoxLayout* p0 = page("pg_witamy");
    QWidget* w0 = noteMain->widget(0);
    filing::AddLabel(w0, p0, "lWybranaDeklaracja", QStringLiteral("Wybrana deklaracja:"));
    lblNazwaDeklaracji = filing::AddLabel(w0, p0, "lblNazwaDeklaracji", {});
    filing::AddLabel(w0, p0, "lWybraneZalaczniki", QStringLiteral("Wybrane załączniki:"));
    lblNazwyZalacznikow = filing::AddLabel(w0, p0, "lblNazwyZalacznikow", {});
    filing::AddLabel(w0, p0, "labWitamyOpisPodpis",
                     QStringLiteral("E-Deklarację możesz podpisać kwotą przychodu z poprzedniego zeznania rocznego "
                                    "(dane autoryzujące) albo kwalifikowanym podpisem elektronicznym z pliku "
                                    "certyfikatu.\r\nPrzed wysłaniem e-Deklaracji możesz zapoznać się z jej treścią.\r\n"));
    QVBoxLayout* p1 = page("pg_po_podpisie");
    filing::AddLabel(noteMain->widget(1), p1, "lPodpisana",
                     QStringLiteral("E-deklaracja została podpisana przy pomocy podpisu elektronicznego.\r\n"));
    QVBoxLayout* p2 = page("pg_pobierz_upo");
    QWidget* w2 = noteMain->widget(2);
    lbl_pg_pobierz_upo = filing::AddLabel(w2, p2, "lbl_pg_pobierz_upo", {});
    lbl_pg_pobierz_upo1 = filing::AddLabel(w2, p2, "lbl_pg_pobierz_upo1", {});
    filing::AddLabel(w2, p2, "lNumer", QStringLiteral("Numer referencyjny:"));
    lblNumerReferencyjny = filing::AddLabel(w2, p2, "lblNumerReferencyjny", {});
    lblNumerReferencyjny->setTextInteractionFlags(Qt::TextSelectableByMouse);
    filing::AddLabel(w2, p2, "lNumerOpis", QStringLiteral("(jest to jednoznaczny identyfikator przesłanej e-deklaracji)"));
    filing::AddLabel(w2, p2, "lStatus", QStringLiteral("Status dokumentu:"));
    lblStatusDokumentu = filing::AddLabel(w2, p2, "lblStatusDokumentu", {});
    filing::AddLabel(w2, p2, "lStatusOpis",
                     QStringLiteral("(określa na jakim etapie przetwarzania przez system znajduje się e-deklaracja)"));
    filing::AddLabel(w2, p2, "lPobierz",
                     QStringLiteral("Aby pobrać Urzędowe Poświadczenie Odbioru wciśnij [Zakończ i pobierz UPO]. "
                                    "Przetwarzanie dokumentu przez system może potrwać od kilku minut do kilku godzin."));
    QVBoxLayout* p3 = page("pg_bez_podpisu");
    filing::AddLabel(noteMain->widget(3), p3, "lDodane",
                     QStringLiteral("Wpisane dane autoryzacyjne zostały dodane do e-Deklaracji.\r\n"));
    // The stretch keeps each page's labels at the top.
    for (QVBoxLayout* l : { p0, p1, p2, p3 })
        l->addStretch(1);
    btnZobaczXml = filing::AddButton(p.body, p.bodyLayout, "btnZobaczXml", QStringLiteral("Zobacz dokument (format xml)"), 200);
    memoDokument = new QPlainTextEdit(p.body);
    memoDokument->setObjectName(QStringLiteral("memoDokument"));
    memoDokument->setReadOnly(true);
    // The XML view stays hidden until btnZobaczXml is pressed, and it is hidden again at every
    // page change.
    memoDokument->hide();
    p.bodyLayout->addWidget(memoDokument, 2);

    lPomoc = new QLabel(p.bar);
    lPomoc->setObjectName(QStringLiteral("lPomoc"));
    lPomoc->setWordWrap(true);
    p.barLayout->insertWidget(0, lPomoc, 1);
    // At least two lines of help beside the buttons; more when it wraps further.
    p.bar->setMinimumHeight(54);
    p.bar->setMaximumHeight(QWIDGETSIZE_MAX);
    bWyslijBezPodpisu = filing::AddButton(p.bar, p.barLayout, "bWyslijBezPodpisu", QStringLiteral("Podpisz kwotą przychodu"));
    bDalej = filing::AddButton(p.bar, p.barLayout, "bDalej", QStringLiteral("Podpisz urządzeniem"));
    bDalej->setDefault(true);
    btnDrukuj = filing::AddButton(p.bar, p.barLayout, "btnDrukuj", QStringLiteral("Drukuj podsumowanie wysyłki"), 190);
    // Printing the summary is offered only on page 2, where noteMainPageChanged shows this button.
    btnDrukuj->hide();
    bAnuluj = filing::AddButton(p.bar, p.barLayout, "bAnuluj", QStringLiteral("Anuluj"), 90);

    connect(bDalej, &QPushButton::clicked, this, &TFOknoEPodpis::bDalejClick);
    connect(bWyslijBezPodpisu, &QPushButton::clicked, this, &TFOknoEPodpis::bWyslijBezPodpisuClick);
    connect(btnDrukuj, &QPushButton::clicked, this, &TFOknoEPodpis::btnDrukujClick);
    // Cancel goes through CloseRequested, so it asks before closing and returns mrOk once the
    // document was sent.
    connect(bAnuluj, &QPushButton::clicked, this, &TFOknoEPodpis::CloseRequested);
    // Every page change resets the buttons and the help text for the new page.
    connect(noteMain, &QStackedWidget::currentChanged, this, &TFOknoEPodpis::noteMainPageChanged);
    connect(btnZobaczXml, &QPushButton::clicked, this, [this] {
        // What is shown is what would be sent: the document with its
        // signature or authorisation data once there is one.
        memoDokument->setPlainText(m_filing->HasDocumentToSend() ? QString::fromUtf8(m_filing->DocumentToSend())
                                                                 : m_filing->DeclarationXml());
        memoDokument->setVisible(true);
    });
}

TFOknoEPodpis::~TFOknoEPodpis() = default;

bool TFOknoEPodpis::LoadDeclaration()
{
    QString error;
    if (!m_filing->Load(&error)) {
        m_services.Messages.ShowInformation(error, 1);
        return false;
    }
    QString name = m_filing->FormName();
    // A name such as "PIT-37_#2" is shown as "PIT-37"; m_summary below keeps the full name, so the
    // printed summary does not cut it.
    if (name.contains(QLatin1String("_#")))
        name = name.left(name.indexOf(QLatin1String("_#")));
    lblNazwaDeklaracji->setText(name);
    QStringList annexes = AttachmentNames(m_filing->DeclarationXml());
    // Each annex name loses its first ten characters, so a name of ten characters or fewer becomes
    // empty.
    for (QString& a : annexes)
        a = a.mid(10);
    lblNazwyZalacznikow->setText(annexes.join(QStringLiteral(",  ")));
    m_summary.FormName = m_filing->FormName();
    m_summary.AttachmentNames = lblNazwyZalacznikow->text();
    // The first added page is already current, so setting index 0 emits no currentChanged; the
    // explicit call sets up the buttons and texts for page 0.
    noteMain->setCurrentIndex(0);
    noteMainPageChanged();
    return true;
}

// Starts from a hidden XML view, a hidden print button and a visible Cancel, then sets each page's
// title, help and bDalej text; pages 1 and 3 differ only in a trailing full stop in the help.
void TFOknoEPodpis::noteMainPageChanged()
{
    memoDokument->hide();
    btnDrukuj->hide();
    bAnuluj->setVisible(true);
    switch (noteMain->currentIndex()) {
    case 0:
        lTytulKroku->setText(QStringLiteral("Krok 1 - Sprawdzanie i podpisywanie dokumentu"));
        lPomoc->setText(QStringLiteral("Jeśli będziesz gotów wciśnij [Podpisz kwotą przychodu] lub [Podpisz urządzeniem] "
                                       "w przypadku podpisu kwalifikowanego."));
        bDalej->setText(QStringLiteral("Podpisz urządzeniem"));
        // The button for authorisation data is offered for every form except one whose full name
        // is "ZAP-3".
        bWyslijBezPodpisu->setVisible(m_filing->FormName() != QLatin1String("ZAP-3"));
        break;
    case 1:
    case 3:
        lTytulKroku->setText(QStringLiteral("Krok 2 - Wysyłanie dokumentu do urzędu"));
        lPomoc->setText(QStringLiteral("Upewnij się, że masz dostęp do intenetu. Aby wysłać dokument do Urzędu Skarbowego "
                                       "wybierz [Wyślij do Urzędu]")
                        + (noteMain->currentIndex() == 3 ? QStringLiteral(".") : QString()));
        bDalej->setText(TestGateway ? QStringLiteral("Wyślij na serwer testowy") : QStringLiteral("Wyślij do Urzędu"));
        // Only the sending pages recolour bDalej; no case here resets the colour.
        bDalej->setColours(QColor(69, 199, 51), Qt::white);
        bWyslijBezPodpisu->hide();
        break;
    case 2:
        lTytulKroku->setText(QStringLiteral("Krok 3 - Podsumowanie wysyłki"));
        lPomoc->clear();
        bDalej->setText(QStringLiteral("Zakończ i pobierz UPO"));
        bWyslijBezPodpisu->hide();
        bAnuluj->hide();
        // Each arrival on page 2 counts the summary as not yet printed, so CanClose will offer
        // printing.
        SummaryPrinted = false;
        btnDrukuj->show();
        break;
    }
}

// Acts by the current page: pages 1 and 3 send, page 2 closes with mrOk if CanClose agrees, and
// page 0 signs with a certificate.
void TFOknoEPodpis::bDalejClick()
{
    // The page-2 texts are set on every click, before the step is known, so they are ready if the
    // sending moves to page 2.
    lbl_pg_pobierz_upo->setText(QStringLiteral("E-Deklaracja została przesłana do MINISTERSTWA FINANSÓW."));
    lbl_pg_pobierz_upo1->setText(QStringLiteral("Teraz e-Deklaracja zostanie sprawdzona i odesłane będzie Urzędowe "
                                                "Poświadczenie Odbioru (UPO). UPO jest potwierdzeniem o przyjęciu "
                                                "deklaracji przez URZĄD SKARBOWY."));
    const int pageIndex = noteMain->currentIndex();
    if (pageIndex == 1 || pageIndex == 3) {
        SendDocument();
        return;
    }
    if (pageIndex == 2) {
        if (CanClose())
            SetModalResult(mrOk);
        return;
    }
    // A blank tax-office name stops signing before any certificate question is asked.
    if (m_filing->TaxOfficeName().trimmed().isEmpty()) {
        m_services.Messages.ShowInformation(QStringLiteral("Wybrana deklaracja musi zostać utworzona jeszcze raz z uwagi na "
                                                           "niezgodność nazwy Urzędu Skarbowego z poprzednia wersją lub brak "
                                                           "wybranego Urzędu Skarbowego."),
                                            1);
        return;
    }
    TCertificateQuestions certificates(m_services.Modal, this);
    QString message;
    const bool signedOk = m_filing->Sign(certificates, &message);
    // The message from Sign is shown in both cases, with a different kind for failure; only
    // success moves to page 1.
    m_services.Messages.ShowInformation(message, signedOk ? 1 : 2);
    if (signedOk)
        noteMain->setCurrentIndex(1);
}

// Refuses payers that are not natural persons, collects the amount in TFOknoEPodpis_dane_aut, then
// authorises and moves to page 3.
void TFOknoEPodpis::bWyslijBezPodpisuClick()
{
    const QByteArray declaration = m_filing->DeclarationXml().toUtf8();
    if (PayerIsNotNaturalPerson(declaration)) {
        m_services.Messages.ShowInformation(QStringLiteral("Aby podpisać e-deklarację kwotą przychodu należy w danych "
                                                           "płatnika użyć danych osoby fizycznej (imię, nazwisko, data "
                                                           "urodzenia)."),
                                            1);
        return;
    }
    TFOknoEPodpis_dane_aut window(m_services, this);
    window.SetFormName(m_filing->FormName());
    window.PrefillFromDocument(declaration);
    window.ShowModal();
    // Only a window closed through its insert button sets InsertRequested to 1; cancelling leaves
    // the declaration as it was.
    if (window.InsertRequested != 1)
        return;
    QString message;
    if (!m_filing->Authorise(window.Data(), &message)) {
        m_services.Messages.ShowInformation(message, 3);
        return;
    }
    // The summary keeps the data exactly as authorised, plus the amount as the spin box shows it,
    // for printing.
    m_summary.Authorisation = window.Data();
    m_summary.AmountText = window.seKwota->text();
    noteMain->setCurrentIndex(3);
}

// Asks for confirmation, then sends under a wait cursor; on success it shows the reference and
// status on page 2 and reports the filing for m_rowId.
void TFOknoEPodpis::SendDocument()
{
    if (!m_services.Messages.AskSendOrAbort(m_filing->ConfirmationText(TestGateway), 3))
        return;
    TSendOutcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        outcome = m_filing->Send(TestGateway);
    } catch (const zen::gateway::GatewayError& e) {
        // The cursor is restored on both paths, before any message box appears.
        QApplication::restoreOverrideCursor();
        m_services.Messages.ShowInformation(e.message(), 3);
        return;
    }
    QApplication::restoreOverrideCursor();
    // A refused sending shows its message and stays on the current page, so bDalej can try again.
    if (!outcome.Sent) {
        m_services.Messages.ShowInformation(outcome.Message, 1);
        return;
    }
    lblNumerReferencyjny->setText(outcome.Reference);
    m_summary.ReferenceNumber = outcome.Reference;
    lblStatusDokumentu->setText(outcome.StatusText);
    noteMain->setCurrentIndex(2);
    // Sent is set only after the row has been reported, and it makes CloseRequested return mrOk.
    NotifyDeclarationFiled(m_services, m_rowId);
    Sent = true;
}

void TFOknoEPodpis::btnDrukujClick()
{
    // Set before the report is built, so CanClose will not ask again even if the template fails.
    SummaryPrinted = true;
    TSendingSummary summary = m_summary;
    // Without authorisation data, as after a certificate signature, the copy drops those values
    // and their cells stay empty.
    if (!m_filing->AuthorisationUsed()) {
        summary.Authorisation = {};
        summary.AmountText.clear();
    }
    // Without a database the taxpayer part of the title is empty.
    const QString taxpayer = m_services.Database ? TEDeklaracjeMagazyn(m_services.Database->Database()).DisplayName(m_rowId)
                                                 : QString();
    const QString title = SummaryPrintTitle(taxpayer, m_filing->FormName(), QDate::currentDate());
    TQvrReport report;
    if (!FillSummaryReport(summary, title, report))
        return;
    TfrmDrukDeklaracja window(m_services, this);
    window.OutputName = title;
    window.SetVisibleRamka(DrukGrupa::RodzajPapieru, false);
    window.AddReport(report);
    window.ShowModal();
}

bool TFOknoEPodpis::CanClose()
{
    // On page 2 closing is always allowed; the print question comes only if the summary was not
    // printed yet.
    if (noteMain->currentIndex() == 2) {
        if (!SummaryPrinted
            && m_services.Messages.AskYesNo(QStringLiteral("Czy chcesz wydrukować informacje o wysyłce e-Deklaracji?"), 2))
            btnDrukujClick();
        return true;
    }
    // Before the sending, this answer alone decides whether the window may close.
    return m_services.Messages.AskYesNo(QStringLiteral("Czy na pewno chcesz przerwać wysyłkę e-Deklaracji?"), 2);
}

// Any close that CanClose allows returns mrOk once the document was sent and mrCancel otherwise.
void TFOknoEPodpis::CloseRequested()
{
    if (CanClose())
        SetModalResult(Sent ? mrOk : mrCancel);
}
