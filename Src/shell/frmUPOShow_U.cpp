/*
 * Shows one sent e-declaration's result in one of two modes and prints it. ShowReceipt fills the
 * receipt labels and the check note, and ShowStatus writes the gateway's answer as formatted lines
 * into the read-only text area. Each hides the other mode's widgets, and both store what
 * PrintReceipt later needs in m_receipt, m_row and m_lines. PrintReceipt picks the template by
 * whether the text area is shown, fills a report through FillStatusReport or FillReceiptReport,
 * and hands it to the print window. The advice buttons are inserted before the close button at
 * construction, then shown or hidden from the status codes found in the answer.
 */
#include "frmUPOShow_U.h"

#include "Cells_EDEKL_UPO.h"
#include "DrukExportPDF_U.h"
#include "FilingWindowParts_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "TemplateResources.h"
#include "dmBazaDanych_U.h"
#include "frmDrukPotwierdzenieU.h"

#include <QDate>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// Every template or cell failure reports this one message; the text of the caught exception is not
// passed on.
const QString ReadFailure = QStringLiteral("Błąd podczas odczytu druku urzędowego poświadczenia.");

// Loads one of the receipt window's templates into the report.
bool loadTemplate(const QString& code, TQvrReport& report, QString* error)
{
    // An empty result counts as a missing template, so a code with no built-in template fails here
    // without touching the report.
    const QByteArray xml = zen::templates::templateXml(code);
    bool loaded = !xml.isEmpty();
    if (loaded) {
        report.AutoLoadData = false;
        try {
            // A std::exception from loading the script turns into false with ReadFailure; other
            // exception types are not caught here.
            report.SetScript(xml);
        } catch (const std::exception&) {
            loaded = false;
        }
    }
    // error may be null when the caller wants only the result.
    if (!loaded && error)
        *error = ReadFailure;
    return loaded;
}

// The title goes into the report's name and also, as a one-item list, into its description, so
// both carry the same text.
void nameReport(TQvrReport& report, const QString& title)
{
    report.ReportName = title;
    report.EngineReport()->ReportOptions.Description = QStringList{ title };
}

} // namespace

namespace {

const QColor RedText(0xD0, 0x00, 0x00);
const QColor BlueText(0x00, 0x30, 0xC0);

// Default maps to an invalid QColor. Callers test isValid() and then leave the text in its
// inherited colour, so only Red and Blue lines get an explicit colour.
QColor colourOf(TStatusColour colour)
{
    switch (colour) {
    case TStatusColour::Red:
        return RedText;
    case TStatusColour::Blue:
        return BlueText;
    case TStatusColour::Default:
        break;
    }
    return {};
}

// A line's text with the line breaks of the message texts.
QString lineText(const TStatusLine& line)
{
    // Only CRLF pairs become LF; a lone CR or LF is kept as it is. Both the text area and the HTML
    // path then work with single LF breaks.
    QString text = line.Text;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// Each call sets the stretch on column 1 again, which is harmless. Captions in column 0 keep their
// natural width while the values take the rest, and the values can be selected with the mouse for
// copying.
QLabel* AddReceiptValueLabel(QWidget* parent, QGridLayout* grid, int r, const char* name)
{
    auto* v = new QLabel(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setTextFormat(Qt::PlainText);
    v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    v->setWordWrap(true);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(v, r, 1);
    grid->setColumnStretch(1, 1);
    return v;
}

// Escaping comes before the LF-to-<br> step, so the inserted tags stay markup while a line's own
// '<' does not. Example: a bold Red line "a<b\r\nc" becomes <p style=...><span
// style="color:#d00000"><b>a&lt;b<br>c</b></span></p>. Each line is its own zero-margin paragraph
// with pre-wrap, so runs of spaces survive. An empty list gives an empty string.
QString StatusLinesHtml(const QList<TStatusLine>& lines)
{
    QString html;
    for (const TStatusLine& line : lines) {
        QString text = lineText(line).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (line.Bold)
            text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        const QColor colour = colourOf(line.Colour);
        if (colour.isValid())
            text = QStringLiteral("<span style=\"color:%1\">").arg(colour.name()) + text + QStringLiteral("</span>");
        html += QStringLiteral("<p style=\"margin:0; white-space:pre-wrap\">") + text + QStringLiteral("</p>");
    }
    return html;
}

bool FillStatusReport(const QList<TStatusLine>& lines, const QString& title, TQvrReport& report, QString* error)
{
    if (!loadTemplate(QStringLiteral("EDEKL_UPO_BLAD"), report, error))
        return false;
    // When the template has no object of that name, or the object is not a rich-text view, the
    // lines are left out. The report is still named and true is returned.
    if (auto* rich = dynamic_cast<TfrxRichView*>(report.EngineReport()->FindObject(QStringLiteral("richTresc"))))
        rich->SetHtml(StatusLinesHtml(lines));
    nameReport(report, title);
    return true;
}

bool FillReceiptReport(const TUpoDane& receipt, const TUpoRowInfo& row, const QString& title, TQvrReport& report,
                       QString* error)
{
    using namespace cells::EDEKL_UPO;
    if (!loadTemplate(QStringLiteral("EDEKL_UPO"), report, error))
        return false;
    // If any cell lookup or assignment throws a std::exception, the whole fill fails with
    // ReadFailure and the report is not named; values already written stay in it.
    try {
        // The row's three texts come first, then the receipt's fields. The receiver name is not
        // among the cells filled.
        const std::pair<cells::TCellName, QString> values[] = {
            { kom_info_podatnik, row.Taxpayer },
            { kom_info_deklaracja, row.FormName },
            { kom_info_data_wys, row.SendingDate },
            { kom_upo_id_dokumentu, receipt.ReferenceNumber },
            { kom_upo_data, receipt.ArrivalDate },
            { kom_upo_skrot1, receipt.DocumentDigest },
            { kom_upo_skrot2, receipt.StructureDigest },
            { kom_upo_zgodnie_ze_struktura, receipt.StructureName },
            { kom_upo_nip1, receipt.Identifier1 },
            { kom_upo_nip2, receipt.Identifier2 },
            { kom_upo_urzad_skarbowy, receipt.TaxOffice },
            { kom_upo_stempel_czasu, receipt.TimeStamp },
        };
        for (const auto& [cell, value] : values)
            report.FindCell(cell)->SetValueAsString(value);
    } catch (const std::exception&) {
        if (error)
            *error = ReadFailure;
        return false;
    }
    nameReport(report, title);
    return true;
}

// Builds both modes' widgets once; the Show methods only toggle and fill them, so one window can
// be refilled. The close button ends the modal loop with mrOk.
TfrmUPOShow::TfrmUPOShow(TProgramServices& services, QWidget* parent) : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("frmUPOShow"));
    setWindowTitle(QStringLiteral("Komunikat o e-deklaracji"));
    BuildFrame(QStringLiteral("Komunikat o e-deklaracji"));
    resize(760, 600);
    const filing::TWindowParts p = filing::MakeParts(*this);
    lblTytul = filing::AddLabel(p.body, p.bodyLayout, "lblTytul", {});
    lblTytul->setTextFormat(Qt::PlainText);
    QFont big = lblTytul->font();
    big.setBold(true);
    big.setPixelSize(16);
    lblTytul->setFont(big);
    lblTytul->setAlignment(Qt::AlignHCenter);
    filing::AddLabel(p.body, p.bodyLayout, "lNota",
                     QStringLiteral("Dane poświadczenia pochodzą w niezmienionej postaci z systemu e-Deklaracje "
                                    "Ministerstwa Finansów; zapis dat, nazwy, skróty i postać danych są ustalone przez "
                                    "Ministerstwo Finansów."));
    auto* info = new QGridLayout;
    p.bodyLayout->addLayout(info);
    // Puts a wrapping caption in column 0 and a value label in column 1 of the given grid row, and
    // returns the value label.
    auto labelled = [&](QGridLayout* grid, int r, const QString& caption, const char* name) {
        auto* c = new QLabel(caption, p.body);
        c->setWordWrap(true);
        grid->addWidget(c, r, 0);
        return AddReceiptValueLabel(p.body, grid, r, name);
    };
    lblInfoPodatnik = labelled(info, 0, QStringLiteral("Podatnik:"), "lblInfoPodatnik");
    lblInfoDeklaracja = labelled(info, 1, QStringLiteral("Deklaracja:"), "lblInfoDeklaracja");
    lblInfoData = labelled(info, 2, QStringLiteral("Data wysyłki:"), "lblInfoData");

    panUPO = new QWidget(p.body);
    panUPO->setObjectName(QStringLiteral("panUPO"));
    auto* upo = new QGridLayout(panUPO);
    // A header spanning both columns in row 0, so the receipt's fields start at row 1.
    upo->addWidget(new QLabel(QStringLiteral("<b>INFORMACJE O DOKUMENCIE</b><br>Dokument został zarejestrowany w systemie "
                                             "teleinformatycznym Ministerstwa Finansów"),
                              panUPO),
                   0, 0, 1, 2);
    lblIdentzfikator = labelled(upo, 1, QStringLiteral("Identyfikator dokumentu:"), "lblIdentzfikator");
    lblNazwaPodmiotu = labelled(upo, 2, QStringLiteral("NAZWA PEŁNA PODMIOTU, KTÓREMU DORĘCZONO DOKUMENT ELEKTRONICZNY"),
                                "lblNazwaPodmiotu");
    lbldnia = labelled(upo, 3, QStringLiteral("Dnia (data, czas)"), "lbldnia");
    lblSkrot1 = labelled(upo, 4, QStringLiteral("Skrót złożonego dokumentu - identyczny z wartością użytą do podpisu "
                                                "dokumentu:"),
                         "lblSkrot1");
    lblSkrot2 = labelled(upo, 5, QStringLiteral("Skrót dokumentu w postaci otrzymanej przez system (łącznie z podpisem "
                                                "elektronicznym):"),
                         "lblSkrot2");
    lblNazwa = labelled(upo, 6, QStringLiteral("Dokument zweryfikowano pod względem zgodności ze strukturą logiczną:"),
                        "lblNazwa");
    lblNIP1 = labelled(upo, 7, QStringLiteral("NIP / PESEL podmiotu występującego jako pierwszy na dokumencie:"), "lblNIP1");
    lblNIP2 = labelled(upo, 8, QStringLiteral("Identyfikator podatkowy podmiotu występującego jako drugi na dokumencie:"),
                       "lblNIP2");
    lblUrzadSkarbowy = labelled(upo, 9, QStringLiteral("Urząd skarbowy, do którego został złożony dokument"),
                                "lblUrzadSkarbowy");
    lblStempel = labelled(upo, 10, QStringLiteral("Stempel czasu:"), "lblStempel");
    // Not part of the grid: it sits above panUPO in the body and stays hidden until ShowReceipt
    // sets its text.
    lblPodpis = new QLabel(p.body);
    lblPodpis->setObjectName(QStringLiteral("lblPodpis"));
    lblPodpis->setTextFormat(Qt::PlainText);
    lblPodpis->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    lblPodpis->setWordWrap(true);
    lblPodpis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPodpis->hide();
    p.bodyLayout->addWidget(lblPodpis);
    // panUPO and memoBlad both take stretch 1. Only one of them is visible at a time, so the one
    // shown fills the body.
    p.bodyLayout->addWidget(panUPO, 1);
    memoBlad = new QPlainTextEdit(p.body);
    memoBlad->setObjectName(QStringLiteral("memoBlad"));
    memoBlad->setReadOnly(true);
    memoBlad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoBlad->hide();
    p.bodyLayout->addWidget(memoBlad, 1);

    // Drukuj is added before Zamknij. addAdviceButtons later places its buttons by Zamknij's
    // index, so this order must already hold before that call.
    bDrukuj = filing::AddButton(p.bar, p.barLayout, "bDrukuj", QStringLiteral("Drukuj"), 100);
    btnZamknij2 = filing::AddButton(p.bar, p.barLayout, "btnZamknij2", QStringLiteral("Zamknij"), 100);
    btnZamknij2->setDefault(true);
    // Must come after btnZamknij2 is created, because it uses that button's layout index and
    // parent.
    addAdviceButtons(p.barLayout);
    connect(bDrukuj, &QPushButton::clicked, this, [this] { PrintReceipt(); });
    connect(btnZamknij2, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TfrmUPOShow::fillRow(const TUpoRowInfo& row, bool typedReference)
{
    // The row is kept whole even when its texts are hidden, because PrintReceipt builds its title
    // from m_row and the send-report button passes on its RowId.
    m_row = row;
    // A typed reference has no stored row, so the three labels are cleared rather than left
    // showing the previous row's texts.
    lblInfoPodatnik->setText(typedReference ? QString() : row.Taxpayer);
    lblInfoDeklaracja->setText(typedReference ? QString() : row.FormName);
    lblInfoData->setText(typedReference ? QString() : row.SendingDate);
}

void TfrmUPOShow::ShowReceipt(const TUpoDane& receipt, const TUpoRowInfo& row, bool typedReference)
{
    // PrintReceipt chooses its template from whether memoBlad is shown, not from this flag.
    ReceiptMode = true;
    m_receipt = receipt;
    fillRow(row, typedReference);
    lblTytul->setText(QStringLiteral("URZĘDOWE POŚWIADCZENIE ODBIORU\r\n     DOKUMENTU ELEKTRONICZNEGO"));
    labTytulOkna->setText(QStringLiteral("Urzędowe Poświadczenie Odbioru"));
    labTytulOkna->adjustSize();
    lblIdentzfikator->setText(receipt.ReferenceNumber);
    // A receiver that arrives with that letter as an XML character reference is shown with the
    // letter itself. Any other receiver is shown exactly as received.
    lblNazwaPodmiotu->setText(receipt.Receiver == QLatin1String("Ministerstwo Finans&#xF3;w") ? QStringLiteral("Ministerstwo Finansów")
                                                                                            : receipt.Receiver);
    lbldnia->setText(receipt.ArrivalDate);
    lblSkrot1->setText(receipt.DocumentDigest);
    lblSkrot2->setText(receipt.StructureDigest);
    lblNazwa->setText(receipt.StructureName);
    lblNIP1->setText(receipt.Identifier1);
    lblNIP2->setText(receipt.Identifier2);
    lblUrzadSkarbowy->setText(receipt.TaxOffice);
    lblStempel->setText(receipt.TimeStamp);
    // ReadError, when present, comes first and the signature note always follows, one per line.
    // With no read error the label holds only the note.
    QStringList check;
    if (!receipt.ReadError.isEmpty())
        check << receipt.ReadError;
    check << receipt.SignatureNote;
    lblPodpis->setText(check.join(QLatin1Char('\n')));
    // A receipt that cannot be kept is marked in red.
    QPalette palette = lblPodpis->parentWidget()->palette();
    // The palette always starts from the parent's, so refilling the window with an acceptable
    // receipt after a rejected one drops the red. The bold flag is reset the same way.
    if (!receipt.Acceptable())
        palette.setColor(QPalette::WindowText, RedText);
    lblPodpis->setPalette(palette);
    QFont font = lblPodpis->font();
    font.setBold(!receipt.Acceptable());
    lblPodpis->setFont(font);
    lblPodpis->show();
    panUPO->show();
    memoBlad->hide();
    bDrukuj->show();
    // An empty answer matches no status code, so both conditional advice buttons are hidden in
    // receipt mode.
    showAdviceButtons(QString(), typedReference);
}

void TfrmUPOShow::ShowStatus(const QString& reference, const QString& answer, const TUpoRowInfo& row, bool typedReference)
{
    ReceiptMode = false;
    fillRow(row, typedReference);
    // Two lines: the caption, then the reference as given.
    lblTytul->setText(QStringLiteral("INFORMACJA DLA NUMERU DOKUMENTU\n") + reference);
    labTytulOkna->setText(QStringLiteral("Informacja do wysyłki E-deklaracji"));
    labTytulOkna->adjustSize();
    panUPO->hide();
    lblPodpis->hide();
    // clear() empties the document, so the cursor below starts in its single empty block.
    memoBlad->clear();
    // Each line goes in as plain text with its weight and colour.
    m_lines = StatusMessageLines(answer, typedReference);
    // m_lines is kept for FillStatusReport at print time. A new block is opened only between
    // lines, so the first line fills the starting block and no blank paragraph leads or trails.
    QTextCursor cursor(memoBlad->document());
    bool first = true;
    for (const TStatusLine& line : m_lines) {
        if (!first)
            cursor.insertBlock();
        first = false;
        QTextCharFormat format;
        format.setFontWeight(line.Bold ? QFont::Bold : QFont::Normal);
        const QColor colour = colourOf(line.Colour);
        if (colour.isValid())
            format.setForeground(colour);
        cursor.insertText(lineText(line), format);
    }
    // Inserting left the cursor at the end; this scrolls the area back to the top.
    memoBlad->moveCursor(QTextCursor::Start);
    memoBlad->show();
    bDrukuj->show();
    // Here the answer decides. "*414*" shows the income-advice button, and the rejection codes
    // show the send-report button unless the reference was typed.
    showAdviceButtons(answer, typedReference);
}

void TfrmUPOShow::PrintReceipt()
{
    // The title names the printout and, through OutputName, the print window's output. It joins
    // the row's taxpayer text, the program's tax year and today's date as formatted by
    // PdfNameDate.
    const QString title = QStringLiteral("UPO dla ") + m_row.Taxpayer + QStringLiteral(" za rok ")
        + QString::number(ProgramTaxYear) + QStringLiteral(" - ") + PdfNameDate(QDate::currentDate());
    TQvrReport report;
    QString error;
    // isVisibleTo(this) tests the text area relative to this window, so it gives the mode even
    // when the window itself is off screen. A shown text area means the status template; otherwise
    // the receipt template is filled with the stored receipt and row.
    const bool filled = memoBlad->isVisibleTo(this) ? FillStatusReport(m_lines, title, report, &error)
                                                    : FillReceiptReport(m_receipt, m_row, title, report, &error);
    if (!filled) {
        // The error text is ReadFailure from the fill, and the print window is not opened.
        m_services.Messages.ShowInformation(error, 3);
        return;
    }
    // The report and the print window both live in this stack frame, and ShowModal returns before
    // either is destroyed.
    TfrmDrukPotwierdzenie window(m_services, this);
    window.OutputName = title;
    // The printout has one page of its own; the paper kind does not apply.
    window.SetVisibleRamka(DrukGrupa::RodzajPapieru, false);
    window.AddReport(report);
    window.ShowModal();
}

namespace {

// A code matches only when it is surrounded by asterisks. An answer holding "*414*" matches "414",
// while "*4141*" or a bare 414 does not. The first matching code ends the search.
bool containsStatus(const QString& answer, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (answer.contains(QLatin1Char('*') + QLatin1String(code) + QLatin1Char('*')))
            return true;
    return false;
}

} // namespace

bool StatusShowsIncomeAdvice(const QString& answer) { return containsStatus(answer, { "414" }); }

bool StatusOffersErrorReport(const QString& answer, bool typedReference)
{
    // The typed-reference test comes first, so for a typed reference the answer is not searched at
    // all.
    return !typedReference && containsStatus(answer, { "401", "403", "408", "409", "412", "415" });
}

void TfrmUPOShow::addAdviceButtons(QBoxLayout* bar)
{
    // Between "Drukuj" and "Zamknij", in this order.
    const int at = bar->indexOf(btnZamknij2);
    QWidget* parent = btnZamknij2->parentWidget();
    // Each button goes in at its own index counted from at. Inserting at at, at+1 and at+2 pushes
    // Zamknij right each time, giving the order Kwota, Porady, Wyślij, Zamknij, each 23 pixels
    // high.
    const auto button = [&](const char* name, const QString& caption, int width, int index) {
        auto* b = new TTorvanButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 23);
        bar->insertWidget(index, b);
        return b;
    };
    btnInfoKwota = button("btnInfoKwota", QStringLiteral("Więcej na temat w/w kwoty"), 190, at);
    bPorady = button("bPorady", QStringLiteral("Porady"), 100, at + 1);
    btnWyslijDoProducenta = button("btnWyslijDoProducenta", QStringLiteral("Wyślij dane do sprawdzenia"), 200, at + 2);
    // Porady stays visible in both modes; the other two wait for showAdviceButtons.
    btnInfoKwota->hide();
    btnWyslijDoProducenta->hide();
    connect(btnInfoKwota, &QPushButton::clicked, this, &TfrmUPOShow::btnInfoKwotaClick);
    connect(bPorady, &QPushButton::clicked, this, &TfrmUPOShow::bPoradyClick);
    connect(btnWyslijDoProducenta, &QPushButton::clicked, this, &TfrmUPOShow::btnWyslijDoProducentaClick);
}

void TfrmUPOShow::showAdviceButtons(const QString& answer, bool typedReference)
{
    // Recomputed on every Show call, so a button shown for one answer is hidden again for the
    // next.
    btnInfoKwota->setVisible(StatusShowsIncomeAdvice(answer));
    btnWyslijDoProducenta->setVisible(StatusOffersErrorReport(answer, typedReference));
}

void TfrmUPOShow::btnInfoKwotaClick() { m_services.ShowHelp(QStringLiteral("edek_kw_przy")); }

void TfrmUPOShow::bPoradyClick() { m_services.ShowHelp(QStringLiteral("e_deklaracje")); }

void TfrmUPOShow::btnWyslijDoProducentaClick()
{
    // toHtml() keeps the lines' weight and colour for the report window, which loads it with
    // setHtml. A RowId of -1 makes that window skip reading a stored row.
    m_services.SendErrorReport(TErrorReportRequest{ memoBlad->document()->toHtml(), m_row.RowId });
}
