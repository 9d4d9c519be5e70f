/*
 * Lists the stored e-declarations and runs the filing steps on the chosen one. ReloadRows reads
 * the E_DEKLARACJA rows into the grid in a sort order that a function-local static keeps for the
 * whole run, then picks the same row ID again. UpdateRowState then sets the buttons, reference
 * line, status and attachment list from that row. Each action works on the current row: create
 * from the wizard's shown form, sign and send, fetch the receipt, print to PDF, delete. Most end
 * with ReloadRows. Two free functions send the usage notices after filing and after a receipt is
 * fetched.
 */
#include "EDeklaracje_okno_U.h"

#include "DrukExportPDF_U.h"
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeGrid_U.h"
#include "EPodpis_U.h"
#include "FilingWindowParts_U.h"
#include "frxClass.h"
#include "FormKinds_U.h"
#include "GateService.h"
#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "MachineIdentifier_U.h"
#include "OknoEPodpis_U.h"
#include "Pouczenia_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "U_EDeklaracje.h"
#include "UPO_U.h"
#include "XmlText.h"
#include "dmBazaDanych_U.h"
#include "frmAkceptujePouczenDeklaracji_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmKreator_U.h"
#include "frmUPOShow_U.h"
#include "frmWprowadzRefShow_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One list column, matched to the grid column by its position in Columns: title fills the header,
// and sortBy is the name put into ORDER BY when that header is clicked.
struct TColumn {
    const char* field;
    const char* title;
    const char* sortBy; // nullptr: no sorting
};
// The first column sorts by surname only; the receipt column does not sort.
const TColumn Columns[] = {
    { "IMIE_NAZW_PESEL_NIP", "Nazwisko, Imię, PESEL, NIP", "NAZWISKO" },
    { "DEKL_GL", "Deklaracja", "DEKL_GL" },
    { "DATA", "Data utworzenia", "DATA" },
    { "DATA_WYS", "Data wysyłki", "DATA_WYS" },
    { "UPO_JEST", "UPO", nullptr },
};

// The list's order: set by a click on a column title, kept for the rest of
// the run like the order of the shared table (the window opened again shows
// the rows in it). Before any click the rows come in the order they were
// stored.
struct TSortOrder {
    // "ID" gives the stored order. The grid is told nothing of this start value, so no header
    // shows an arrow until the first click.
    QString column = QStringLiteral("ID");
    bool ascending = true;
};
// The function-local static is built on the first call and shared by every window opened later in
// the process; gridEDeklaracjeTitleClick changes it and ReloadRows reads it.
TSortOrder& sortOrder()
{
    static TSortOrder order;
    return order;
}

// The creation time as stored ("yyyy-mm-dd hh:mm", or "dd-mm-yyyy hh:mm" of
// earlier seasons).
QDate creationDate(const QString& text)
{
    // The text is trimmed first so leading spaces do not shift the ten characters that left(10)
    // takes.
    const QString t = text.trimmed();
    // Day-first is tried first; a year-first text fails it at its third character, where a dash is
    // expected, and then parses as yyyy-MM-dd. An invalid date comes back when neither pattern
    // fits, and the caller then skips its check.
    QDate d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The texts a stored row shows in the list's columns.
QStringList rowTexts(const QSqlRecord& r)
{
    // The list's order must match Columns. The name and receipt texts are worked out from the
    // record, and the other three are stored values. The grid calls this only for the rows it
    // paints.
    const TEDekRowTexts texts = TdmBazaDanych::tblEDekCalcFields(r);
    return { texts.ImieNazwPeselNip, r.value(QStringLiteral("DEKL_GL")).toString(), r.value(QStringLiteral("DATA")).toString(),
             // The sending time is kept sortable ("yyyy-mm-ddThh:mm:ss").
             r.value(QStringLiteral("DATA_WYS")).toString().replace(QLatin1Char('T'), QLatin1Char(' ')), texts.UpoJest };
}

// The text between the first start tag and the first end tag; empty when
// either is missing or the end tag does not come after the start tag.
QString betweenTags(const QString& text, const QString& start, const QString& end)
{
    // Only the first occurrences count. For "<P_41>12</P_41>": from is 0, to is 8 and start.size()
    // is 6, so 8 ≥ 6 and mid(6, 2) gives "12". An end tag before the start tag gives an empty
    // text.
    const qsizetype from = text.indexOf(start);
    const qsizetype to = text.indexOf(end);
    if (from < 0 || to < from + start.size())
        return {};
    return text.mid(from + start.size(), to - from - start.size());
}

} // namespace

namespace {

// The declaration usage notice (where 0 filed, 1 receipt fetched) with the
// row's form name, organisation, person, correction and 1% amount; the row's
// form name and stored document for what follows. False when the row cannot
// be read (nothing is sent then).
bool notifyRowUsage(TProgramServices& services, qint64 rowId, int where, const QString& machine, QString* formName,
                    QString* document)
{
    // Without a database the out parameters are left untouched and no notice is sent.
    if (!services.Database)
        return false;
    QSqlQuery q(services.Database->Database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DEKL_GL, WYBRANY_KRS, ID_PODATNIKA_DB, CZY_KOREKTA, KWOTA_1PROC, TRESC_PODPISANA "
                             "FROM E_DEKLARACJA WHERE ID = ?"));
    // At most one row is read. A missing ID makes next() false, and then nothing is notified.
    q.addBindValue(rowId);
    if (!q.exec() || !q.next())
        return false;
    *formName = q.value(0).toString();
    *document = q.value(5).toString();
    // The value indexes follow the SELECT list: 1 organisation, 2 person, 3 correction, 4 the 1%
    // amount. Indexes 0 and 5 went to the out parameters.
    services.NotifyDeclarationUsage(*formName, q.value(1).toString(), where, machine, q.value(2).toString(),
                                    q.value(3).toInt(), q.value(4).toDouble());
    return true;
}

} // namespace

// The result and the out values are not used. The notice is sent whenever the row can be read.
void NotifyDeclarationFiled(TProgramServices& services, qint64 rowId)
{
    QString formName, document;
    notifyRowUsage(services, rowId, 0, GetMachineIdentifier(), &formName, &document);
}

// The machine identifier is read once, so the notice and the mail carry the same value.
void NotifyReceiptFetched(TProgramServices& services, qint64 rowId)
{
    const QString machine = GetMachineIdentifier();
    QString formName, document;
    if (!notifyRowUsage(services, rowId, 1, machine, &formName, &document))
        return;
    // Only a PIT-WZ row also sends the mail. It carries the text inside P_41 of the stored signed
    // document, which is empty when those tags are missing.
    if (formName == QLatin1String("PIT-WZ"))
        services.SendWzOpMail(formName, betweenTags(document, QStringLiteral("<P_41>"), QStringLiteral("</P_41>")),
                              machine);
}

// Builds the layout and wires the signals. ReloadRows comes last, so UpdateRowState runs only once
// every widget it touches exists.
TfrmEDeklaracje_okno::TfrmEDeklaracje_okno(TProgramServices& services, TfrmKreator* wizard, TCheckForEDeclaration check,
                                           QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services), m_wizard(wizard), m_check(std::move(check))
{
    setObjectName(QStringLiteral("frmEDeklaracje_okno"));
    setWindowTitle(QStringLiteral("Lista utworzonych e-deklaracji"));
    BuildFrame(QStringLiteral("Lista utworzonych e-Deklaracji"));
    resize(900, 620);
    // MakeParts gives the body and bottom bar widgets together with their layouts; every widget
    // below goes into one of these.
    const filing::TWindowParts p = filing::MakeParts(*this);

    auto* top = new QHBoxLayout;
    p.bodyLayout->addLayout(top);
    lAbyUtworzyc = new QLabel(QStringLiteral("Aby utworzyć e-Deklaracje przejdź do widoku formularzy.\r\nAby utworzyć "
                                             "formularz skorzystaj z Kreatora lub Aktywnych Deklaracji."),
                              p.body);
    lAbyUtworzyc->setObjectName(QStringLiteral("lAbyUtworzyc"));
    top->addWidget(lAbyUtworzyc, 1);
    top->addWidget(new QLabel(QStringLiteral("<b>Krok 1.</b>"), p.body));
    btnUtworzPonownie = filing::AddButton(p.body, top, "btnUtworzPonownie", QStringLiteral("Utwórz e-Deklarację"), 170);

    p.bodyLayout->addWidget(new QLabel(QStringLiteral("<b>Formularze główne</b>"), p.body));
    QStringList titles;
    for (const TColumn& c : Columns)
        titles << QString::fromUtf8(c.title);
    // Only the first header is given a different text from the one in Columns.
    titles[0] = QStringLiteral("Nazwisko, Imię, PESEL / NIP");
    // rowTexts becomes the grid's TCellTexts, which it calls for each row it paints.
    gridEDeklaracje = new TEDeklaracjeGrid(titles, &rowTexts, p.body);
    gridEDeklaracje->setObjectName(QStringLiteral("gridEDeklaracje"));
    gridEDeklaracje->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEDeklaracje->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEDeklaracje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEDeklaracje->verticalHeader()->hide();
    gridEDeklaracje->horizontalHeader()->setStretchLastSection(true);
    // Only the first four columns get fixed widths; the last (UPO) stretches to the grid's edge.
    gridEDeklaracje->setColumnWidth(0, 330);
    gridEDeklaracje->setColumnWidth(1, 90);
    gridEDeklaracje->setColumnWidth(2, 140);
    gridEDeklaracje->setColumnWidth(3, 150);
    p.bodyLayout->addWidget(gridEDeklaracje, 1);

    auto* refLine = new QHBoxLayout;
    p.bodyLayout->addLayout(refLine);
    scesFlatExLabel = new QLabel(QStringLiteral("Numer Referencyjny wybranej deklaracji:"), p.body);
    scesFlatExLabel->setObjectName(QStringLiteral("scesFlatExLabel"));
    refLine->addWidget(scesFlatExLabel);
    dbedRef = new QLineEdit(p.body);
    dbedRef->setObjectName(QStringLiteral("dbedRef"));
    dbedRef->setReadOnly(true);
    refLine->addWidget(dbedRef, 1);
    lblKodBledu = new QLabel(p.body);
    lblKodBledu->setObjectName(QStringLiteral("lblKodBledu"));
    refLine->addWidget(lblKodBledu);
    bWpiszRef = new QLabel(QStringLiteral("<a href='#'>Pobierz UPO dla dowolnego nr referencyjnego</a>"), p.body);
    bWpiszRef->setObjectName(QStringLiteral("bWpiszRef"));
    bWpiszRef->setCursor(Qt::PointingHandCursor);
    p.bodyLayout->addWidget(bWpiszRef, 0, Qt::AlignRight);
    // The link label works as a button: activating its link opens the reference prompt whatever
    // the href holds.
    connect(bWpiszRef, &QLabel::linkActivated, this, &TfrmEDeklaracje_okno::bWpiszRefClick);

    // Where the document goes is the user's visible choice: the test gateway
    // files nothing.
    cbSerwerTestowy = new QCheckBox(QStringLiteral("Wyślij na serwer testowy systemu e-Deklaracje (to nie jest oficjalne "
                                                   "złożenie deklaracji)"),
                                    p.body);
    cbSerwerTestowy->setObjectName(QStringLiteral("cbSerwerTestowy"));
    p.bodyLayout->addWidget(cbSerwerTestowy);

    auto* steps = new QHBoxLayout;
    p.bodyLayout->addLayout(steps);
    steps->addWidget(new QLabel(QStringLiteral("<b>Krok 2.</b>"), p.body));
    bWyslij = filing::AddButton(p.body, steps, "bWyslij", QStringLiteral("Podpisz i wyślij"), 150);
    steps->addWidget(new QLabel(QStringLiteral("<b>Krok 3.</b>"), p.body));
    bPobierzUPO = filing::AddButton(p.body, steps, "bPobierzUPO", QStringLiteral("Pobierz UPO"), 150);
    steps->addStretch(1);
    btnPodglad = filing::AddButton(p.body, steps, "btnPodglad", QStringLiteral("Drukuj do PDF"), 130);
    btnUsunEDeklaracje = filing::AddButton(p.body, steps, "btnUsunEDeklaracje", QStringLiteral("Usuń e-Deklarację"), 150);

    p.bodyLayout->addWidget(new QLabel(QStringLiteral("<b>Załączniki</b>"), p.body));
    lbZalaczniki = new QListWidget(p.body);
    lbZalaczniki->setObjectName(QStringLiteral("lbZalaczniki"));
    lbZalaczniki->setMaximumHeight(70);
    p.bodyLayout->addWidget(lbZalaczniki);

    btnPorady = filing::AddButton(p.bar, p.barLayout, "btnPorady", QStringLiteral("Porady"), 100);
    btnZamknij = filing::AddButton(p.bar, p.barLayout, "btnZamknij", QStringLiteral("Zamknij"), 100);

    connect(btnUtworzPonownie, &QPushButton::clicked, this, &TfrmEDeklaracje_okno::btnUtworzPonownieClick);
    connect(bWyslij, &QPushButton::clicked, this, &TfrmEDeklaracje_okno::bWyslijClick);
    connect(bPobierzUPO, &QPushButton::clicked, this, &TfrmEDeklaracje_okno::bPobierzUPOClick);
    connect(btnUsunEDeklaracje, &QPushButton::clicked, this, &TfrmEDeklaracje_okno::btnUsunEDeklaracjeClick);
    connect(btnPodglad, &QPushButton::clicked, this, &TfrmEDeklaracje_okno::btnPodgladClick);
    connect(btnPorady, &QPushButton::clicked, this, [this] { m_services.ShowHelp(QStringLiteral("e_deklaracje")); });
    // Closing is an mrOk result; there is no other way to end the window with a different result
    // here.
    connect(btnZamknij, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(gridEDeklaracje->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmEDeklaracje_okno::gridEDeklaracjeTitleClick);
    // Every change of the current row refreshes the panel below the grid from that row.
    connect(gridEDeklaracje, &TEDeklaracjeGrid::CurrentRowChanged, this, [this] { UpdateRowState(); });

    // Creation needs a set whose forms are shown.
    const bool formsShown = m_wizard && m_wizard->Data().Forms().Count() > 0
        && m_wizard->pcZawartosc->currentWidget() == m_wizard->tsAktywne;
    btnUtworzPonownie->setEnabled(formsShown);
    lAbyUtworzyc->setVisible(!formsShown);
    ReloadRows();
}

// The name column is worked out rather than stored, so its shown text is read from column 0; every
// other name reads a stored value, which is empty when there is no current row.
QString TfrmEDeklaracje_okno::column(const char* name) const
{
    const int row = gridEDeklaracje->currentRow();
    if (qstrcmp(name, "IMIE_NAZW_PESEL_NIP") == 0)
        return gridEDeklaracje->text(row, 0);
    return gridEDeklaracje->value(row, QLatin1String(name));
}

// The signed document is not held by the grid. It is read from the database on each call and is
// empty when there is no row ID ≥ 0, no database, or the row is gone.
QString TfrmEDeklaracje_okno::signedDocument() const
{
    const qint64 id = CurrentRowId();
    if (id < 0 || !m_services.Database)
        return {};
    QSqlQuery q(m_services.Database->Database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TRESC_PODPISANA FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Callers treat a negative ID as "no row chosen".
qint64 TfrmEDeklaracje_okno::CurrentRowId() const
{
    return gridEDeklaracje->rowId(gridEDeklaracje->currentRow());
}

void TfrmEDeklaracje_okno::ReloadRows()
{
    // The ID is taken before SetRows replaces the rows, so the same declaration can be found again
    // after a new sort or a delete.
    const qint64 selected = CurrentRowId();
    QSqlRecord shape;
    std::vector<QVariantList> rows;
    if (m_services.Database) {
        QSqlQuery q(m_services.Database->Database());
        q.setForwardOnly(true);
        // The order is one of the fixed column names, never outside input.
        q.prepare(QStringLiteral("SELECT %1 FROM E_DEKLARACJA ORDER BY %2 %3, ID")
                      .arg(TdmBazaDanych::EDekListColumns(), sortOrder().column,
                           sortOrder().ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")));
        // A failed query leaves shape and rows empty, so the grid is cleared rather than left with
        // the old rows.
        if (q.exec()) {
            shape = q.record();
            const int columns = shape.count();
            while (q.next()) {
                QVariantList values;
                values.reserve(columns);
                // Values are kept by column index, matching shape, which gives the grid each
                // column's name.
                for (int c = 0; c < columns; ++c)
                    values << q.value(c);
                rows.push_back(std::move(values));
            }
        }
    }
    gridEDeklaracje->SetRows(shape, std::move(rows));
    // The old ID wins if it is still present; otherwise the first row is chosen, or -1 for an
    // empty list. For example, ID 42 now sorted to position 7 gives select = 7.
    int select = gridEDeklaracje->rowCount() > 0 ? 0 : -1;
    for (int row = 0; row < gridEDeklaracje->rowCount(); ++row)
        if (gridEDeklaracje->rowId(row) == selected)
            select = row;
    gridEDeklaracje->setCurrentCell(select, 0);
    // This is called directly so the panel always shows the reloaded values, whatever the grid
    // signals.
    UpdateRowState();
}

void TfrmEDeklaracje_okno::UpdateRowState()
{
    // The attachment list is cleared first, so no names from the previous row remain when there is
    // no row now.
    lbZalaczniki->clear();
    const bool any = gridEDeklaracje->rowCount() > 0 && CurrentRowId() >= 0;
    for (QWidget* w : { static_cast<QWidget*>(bWyslij), static_cast<QWidget*>(bPobierzUPO),
                        static_cast<QWidget*>(btnUsunEDeklaracje), static_cast<QWidget*>(btnPodglad) })
        w->setEnabled(any);
    // The default button marks the step to press next: create while nothing is chosen, send until
    // the row has a sending time, then the receipt while IsProcessingStatus holds for the status.
    btnUtworzPonownie->setDefault(!any);
    if (!any) {
        bWyslij->setDefault(false);
        bPobierzUPO->setDefault(false);
    }
    // The reference label and field are shown only when the row has a non-blank NR_REF.
    const QString reference = any ? column("NR_REF").trimmed() : QString();
    scesFlatExLabel->setVisible(!reference.isEmpty());
    dbedRef->setVisible(!reference.isEmpty());
    dbedRef->setText(reference);
    const QString status = any ? column("KOD_BLEDU").trimmed() : QString();
    lblKodBledu->setText(status.isEmpty() ? QString() : QStringLiteral("Status: ") + status);
    if (any) {
        const bool sent = !column("DATA_WYS").trimmed().isEmpty();
        bWyslij->setDefault(!sent);
        bPobierzUPO->setDefault(sent && IsProcessingStatus(status));
        // Attachment names come from the stored signed document, so each row change costs one
        // query.
        for (const QString& name : AttachmentNames(signedDocument()))
            lbZalaczniki->addItem(name);
    }
    // The button to press next shows the template window's green look.
    for (TTorvanButton* b : { btnUtworzPonownie, bWyslij, bPobierzUPO })
        LendButtonLook(*b, b->objectName() + (b->isDefault() ? QStringLiteral("_green") : QString()));
}

// Exact match on the stored form name and PESEL_NIP. The first such row in the current sort order
// is made current, and false leaves the current row unchanged.
bool TfrmEDeklaracje_okno::FindExistingRow(const QString& formName, const QString& peselNip)
{
    for (int row = 0; row < gridEDeklaracje->rowCount(); ++row) {
        if (gridEDeklaracje->value(row, QStringLiteral("DEKL_GL")) == formName
            && gridEDeklaracje->value(row, QStringLiteral("PESEL_NIP")) == peselNip) {
            gridEDeklaracje->setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

// Returns true when a new row was stored, or when keepExisting found a matching row and kept it.
// It returns false on a refused form kind, a failed check or a build or store error.
bool TfrmEDeklaracje_okno::CreateEDeklaracjaForCurrent(bool keepExisting)
{
    bool created = false;
    TQvrReport* report = m_wizard ? m_wizard->QvrReport() : nullptr;
    // An annex is replaced by its parent, so the e-declaration is always made from the main form.
    if (report && report->ParentReport)
        report = report->ParentReport;
    // A form the program makes no e-declaration of is refused before the
    // check, which would only question a document that is never made.
    const QString unavailable = report ? EDeklaracjaUnavailableMessage(TFormKind(report->Tag & 0xFF)) : QString();
    if (!unavailable.isEmpty()) {
        m_services.Messages.ShowInformation(unavailable, 1);
    } else if (report) {
        // The check says itself why nothing is made.
        if (!m_check || m_check()) {
            TKreatorDane& data = m_wizard->Data();
            const QString peselNip = data.GetGlobalNode()->GetString(QStringLiteral("pod_PESEL_NIP"));
            bool failed = false;
            // With keepExisting false a new row is always made, even when a matching one exists.
            if (!keepExisting || !FindExistingRow(report->ReportName, peselNip)) {
                // A failure of the builder or of the store is said here, in
                // the user's terms; nothing was stored then.
                try {
                    // The more specific handlers come first; the last one catches any other
                    // std::exception. Each failure sets failed and shows its own message.
                    CreateEDeklaracja(report, &data, nullptr);
                } catch (const EEDeklaracjaStoreError&) {
                    failed = true;
                    m_services.Messages.ShowInformation(
                        QStringLiteral("E-Deklaracji nie utworzono!\r\nNie udało się zapisać e-Deklaracji %1 w bazie "
                                       "danych programu. Nic nie zostało zapisane.")
                            .arg(report->ReportName),
                        1);
                } catch (const zen::xml::XmlTextError& e) {
                    failed = true;
                    m_services.Messages.ShowInformation(QStringLiteral("E-Deklaracji nie utworzono!\r\nDeklaracja %1: ")
                                                            .arg(report->ReportName)
                                                            + e.message(),
                                                        1);
                } catch (const std::exception&) {
                    failed = true;
                    m_services.Messages.ShowInformation(
                        QStringLiteral("E-Deklaracji nie utworzono!\r\nDeklaracji %1 nie udało się zapisać jako "
                                       "e-Deklaracji z powodu błędu programu. Nic nie zostało zapisane.")
                            .arg(report->ReportName),
                        1);
                }
                // Reloading even after a failure keeps the list in step with the store. The
                // matching row is then selected, the first one in the sort order.
                ReloadRows();
                FindExistingRow(report->ReportName, peselNip);
            }
            created = !failed;
        }
    }
    // Runs on every path, including refusals, so the panel matches the current row.
    UpdateRowState();
    return created;
}

void TfrmEDeklaracje_okno::btnUtworzPonownieClick() { CreateEDeklaracjaForCurrent(false); }

// Returns true with no question when the form kind has no caution, there is no database, or this
// PESEL/NIP already accepted it. Otherwise only mrOk lets sending go on, and the acceptance is
// stored in the database folder only when the box is ticked.
bool TfrmEDeklaracje_okno::askCaution()
{
    const TFormKind kind = FormNameToKind(column("DEKL_GL"));
    if (!HasCaution(kind) || !m_services.Database)
        return true;
    TPouczeniaIni ini(m_services.Database->Folder());
    const QString peselNip = column("PESEL_NIP");
    if (ini.Accepted(peselNip, kind))
        return true;
    TfrmAkceptujePouczenDeklaracji window(m_services.Modal, this);
    window.SetKind(kind);
    if (window.ShowModal() != mrOk)
        return false;
    if (window.cbZapamietaj->isChecked())
        ini.Remember(peselNip, kind);
    return true;
}

// Each check must pass in this order: send permission, office code, creation date, caution. The
// signing window follows, then a reload, and after a successful send the receipt is fetched.
void TfrmEDeklaracje_okno::bWyslijClick()
{
    const qint64 row = CurrentRowId();
    if (row < 0)
        return;
    const QString reference = column("NR_REF");
    const QString already = QStringLiteral("Wybrana deklaracja była już wysłana do systemu E-Deklaracji\r\ni został jej "
                                           "nadany numer referencyjny: ")
        + reference + QStringLiteral("\r\n \r\n");
    // The permission comes from the sending time, the status and the receipt reference. Only
    // Allowed and an agreed AskAuthorisationAmount go on.
    switch (SendPermission(column("DATA_WYS"), column("KOD_BLEDU"), column("NR_REF_UPO"))) {
    case TSendPermission::Allowed:
        break;
    case TSendPermission::RefusedReceipt:
        m_services.Messages.ShowInformation(already + QStringLiteral("Jeśli chcesz wyświetlić Urzędowe Poświadczenie "
                                                                     "Odbioru (UPO) dla tej deklaracji,\r\nwciśnij przycisk "
                                                                     "[Pobierz Urzędowe Poświadczenie Odbioru dla wybranej "
                                                                     "e-Deklaracji]."),
                                            1);
        UpdateRowState();
        return;
    case TSendPermission::AskAuthorisationAmount:
        if (!m_services.Messages.AskTwoChoices(
                already + QStringLiteral("W e-deklaracji wykryto BŁĄD DANYCH IDENTYFIKACYJNYCH.\r\nMożesz wysłać "
                                         "e-deklarację ponownie jeśli chcesz tylko ZMIENIĆ KWOTĘ PRZYCHODU\r\nz poprzedniego "
                                         "rozliczenia podatkowego lub wrócić i utworzyć ponownie e-deklarację w razie innych "
                                         "błędów.\r\n \r\nCzy chcesz wysłać e-deklaracje ponownie z inną kwotą przychodu?"),
                QStringLiteral("Tak"), QStringLiteral("Nie"), 1)) {
            UpdateRowState();
            return;
        }
        break;
    case TSendPermission::RefusedRejected:
        m_services.Messages.ShowInformation(
            already + QStringLiteral("Jeśli chcesz wyświetlić BŁĘDY dla tej deklaracji,\r\nwciśnij przycisk [ Pobierz "
                                     "Urzędowe Poświadczenie Odbioru dla wybranej e-Deklaracji ].\r\n \r\nJeśli chcesz "
                                     "ponownie wysłać tę e-Deklarację usuń ją z listy przyciskiem [ Usuń e-Deklaracje ],"
                                     "\r\na następnie wciśnij [ Utwórz e-Deklaracje ]."),
            1);
        UpdateRowState();
        return;
    }
    const QString document = signedDocument();
    // An empty office code element in either of its two XML forms stops sending before any
    // signing.
    if (document.contains(QLatin1String("<KodUrzedu></KodUrzedu>")) || document.contains(QLatin1String("<KodUrzedu/>"))) {
        m_services.Messages.ShowInformation(QStringLiteral("Do e-Deklaracji nie został poprawnie wstawiony kod urzędu. "
                                                           "Proszę przejść na kartę podatnika, wybrać z listy Urząd "
                                                           "Skarbowy.\r\n\r\nNastępnie przejść na widok formularza, "
                                                           "utworzyć e-Deklarację ponownie i wysłać do Urzędu."),
                                            1);
        return;
    }
    // A document made before the year after the tax year may be out of date.
    const QDate created = creationDate(column("DATA"));
    // With tax year Y, any readable creation date before 1 January of Y+1 raises the question. A
    // true answer stops the send, and an unreadable date skips it.
    if (created.isValid() && created < QDate(ProgramTaxYear + 1, 1, 1)
        && m_services.Messages.AskTwoChoices(QStringLiteral("E-Deklaracja została utworzona przed dniem 1 stycznia ")
                                                 + QString::number(ProgramTaxYear + 1)
                                                 + QStringLiteral(" i może być nieaktualna.\r\nZalecamy utworzyć "
                                                                  "E-Deklarację ponownie przed wysyłką do Urzędu."),
                                             QStringLiteral("Utworzę ponownie"), QStringLiteral("Wysyłam jak jest"), 1))
        return;
    if (!askCaution())
        return;
    bool sent = false;
    {
        // The window sits in its own block, so it is gone before the reload. The test-server
        // choice is passed in, and if LoadDeclaration fails nothing is shown and sent stays false.
        TFOknoEPodpis window(m_services, row, cbSerwerTestowy->isChecked(), this);
        if (window.LoadDeclaration()) {
            window.ShowModal();
            sent = window.Sent;
        }
    }
    // The reload comes before the receipt fetch, so column() reads the row's new reference.
    ReloadRows();
    if (sent)
        bPobierzUPOClick();
}

void TfrmEDeklaracje_okno::bPobierzUPOClick()
{
    const qint64 row = CurrentRowId();
    const QString reference = column("NR_REF").trimmed();
    // A receipt can be asked for only once the row has a reference number.
    if (row < 0 || reference.isEmpty()) {
        m_services.Messages.ShowInformation(QStringLiteral("Wybrana deklaracja nie została wysłana."), 1);
        return;
    }
    TReceiptResult result;
    // The wait cursor is restored on both the success and the gateway-error path before any
    // message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        result = FetchReceiptForRow(m_services, row);
    } catch (const zen::gateway::GatewayError& e) {
        QApplication::restoreOverrideCursor();
        m_services.Messages.ShowInformation(e.message(), 3);
        return;
    }
    QApplication::restoreOverrideCursor();
    // The row's texts are taken before ReloadRows replaces the grid's values.
    const TUpoRowInfo info{ column("IMIE_NAZW_PESEL_NIP"), column("DEKL_GL"), column("DATA_WYS"), row };
    ReloadRows();
    TfrmUPOShow window(m_services, this);
    if (result.IsReceipt) {
        // The usage notice goes only with a real receipt; a status answer is shown without it.
        NotifyReceiptFetched(m_services, row);
        window.ShowReceipt(result.Receipt, info, false);
    } else {
        window.ShowStatus(reference, result.Answer, info, false);
    }
    window.ShowModal();
}

void TfrmEDeklaracje_okno::bWpiszRefClick()
{
    QString reference;
    {
        // The prompt lives in its own block, and its text is read before the prompt is destroyed.
        TfrmWprowadzRefShow ask(m_services.Modal, m_services.Messages, this);
        if (ask.ShowModal() != mrOk)
            return;
        reference = ask.edRef->text();
    }
    TReceiptResult result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        result = FetchReceiptForReference(m_services, reference);
    } catch (const zen::gateway::GatewayError& e) {
        QApplication::restoreOverrideCursor();
        m_services.Messages.ShowInformation(e.message(), 3);
        return;
    }
    QApplication::restoreOverrideCursor();
    TfrmUPOShow window(m_services, this);
    // A reference typed by hand has no row, so empty row info and true are passed, and no usage
    // notice is sent.
    if (result.IsReceipt)
        window.ShowReceipt(result.Receipt, {}, true);
    else
        window.ShowStatus(reference, result.Answer, {}, true);
    window.ShowModal();
}

void TfrmEDeklaracje_okno::btnUsunEDeklaracjeClick()
{
    const qint64 row = CurrentRowId();
    if (row < 0 || !m_services.Database)
        return;
    // The name is built before the delete, because the row's values are gone after the reload.
    const QString name = column("DEKL_GL") + QStringLiteral(" dla ") + column("IMIE_NAZW_PESEL_NIP");
    const bool sent = !column("DATA_WYS").trimmed().isEmpty();
    // A sent row gets the stronger warning that the receipt can no longer be fetched; either way
    // only a yes deletes.
    const bool yes = sent ? m_services.Messages.AskYesNo(QStringLiteral("Deklaracja została już złożona OFICJALNIE.\r\n\r\n"
                                                                        "Jeśli ją usuniesz, stracisz możliwość pobrania "
                                                                        "Urzędowego Poświadczenia Odbioru\r\n\r\nCzy na pewno "
                                                                        "usunąć e-Deklarację ")
                                                             + name + QLatin1Char('?'),
                                                         3)
                          : m_services.Messages.AskYesNo(QStringLiteral("Czy na pewno usunąć e-Deklarację ") + name
                                                             + QLatin1Char('?'),
                                                         2);
    if (!yes)
        return;
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("DELETE FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(row);
    q.exec();
    // The message is shown after the DELETE whatever exec() returned, and the reload then shows
    // what the table holds.
    m_services.Messages.ShowInformation(QStringLiteral("Usunięto e-Deklarację ") + name + QLatin1Char('.'), 1);
    ReloadRows();
}

void TfrmEDeklaracje_okno::btnPodgladClick()
{
    const qint64 id = CurrentRowId();
    if (id < 0 || !m_services.Database)
        return;
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("SELECT * FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return;
    TQvrReport report;
    // The whole stored row goes to LoadStoredEDeklaracja, which fills the report and its annexes;
    // false stops before any print window opens.
    if (!LoadStoredEDeklaracja(&report, q.record())) {
        m_services.Messages.ShowInformation(QStringLiteral("Nie można odczytać formularzy wybranej e-Deklaracji."), 3);
        return;
    }
    const QString sent = column("DATA_WYS").trimmed();
    // A sent row with a reference shows its UPO number when present, otherwise the reference.
    // Example: sent and NR_REF set but NR_REF_UPO blank gives "… wysłano <time> / Nr ref.: <ref>".
    // An unsent row shows its creation time.
    const QString label = !sent.isEmpty() && !column("NR_REF").trimmed().isEmpty()
        ? (column("NR_REF_UPO").trimmed().isEmpty()
               ? QStringLiteral("E-Deklaracja - wysłano ") + sent + QStringLiteral(" / Nr ref.: ") + column("NR_REF")
               : QStringLiteral("E-Deklaracja - wysłano ") + sent + QStringLiteral(" / Nr UPO: ") + column("NR_REF_UPO"))
        : QStringLiteral("E-Deklaracja - utworzono ") + column("DATA");
    // Only reports that have a memo named lblNazwaDeklaracji get the label; the main report and
    // each annex are checked one by one.
    auto name = [&](TQvrReport& r) {
        if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(r.EngineReport()->FindObject(QStringLiteral("lblNazwaDeklaracji")))) {
            memo->Text = label;
            ShowDeclarationName(r);
        }
    };
    name(report);
    for (int i = 0; i < report.Annexes()->Count(); ++i)
        name(*report.Annexes()->GetItem(i));
    const QString title = column("DEKL_GL") + QStringLiteral(" ") + column("IMIE_NAZW_PESEL_NIP") + QStringLiteral(" - ")
        + PdfNameDate(QDate::currentDate());
    TfrmDrukDeklaracja window(m_services, this);
    window.OutputName = title;
    // A stored form is printed as it was sent: no binding margin, print
    // date, greys, comment or extra options.
    for (int group = DrukGrupa::MarginesOprawa; group <= DrukGrupa::OpcjeDodatkowe; ++group)
        window.SetVisibleRamka(group, false);
    window.Job().AddFormWithAnnexes(report);
    // Global margins are switched on only when the form has annexes.
    if (report.Annexes()->Count() > 0)
        window.SetGlobalMargins(true);
    window.ShowModal();
}

void TfrmEDeklaracje_okno::gridEDeklaracjeTitleClick(int index)
{
    // Every header first loses its arrow, so only the clicked column shows one.
    for (int c = 0; c < int(std::size(Columns)); ++c)
        gridEDeklaracje->SetHeaderText(c, QString::fromUtf8(Columns[c].title));
    // A click outside Columns or on the receipt column only clears the arrows; the order and rows
    // stay as they were.
    if (index < 0 || index >= int(std::size(Columns)) || !Columns[index].sortBy)
        return;
    const QString by = QLatin1String(Columns[index].sortBy);
    TSortOrder& order = sortOrder();
    // A click on the column already sorted ascending turns it descending; any other click sorts
    // ascending. For example, clicking "Data utworzenia" three times gives ascending, descending,
    // ascending.
    order.ascending = !(order.column == by && order.ascending);
    order.column = by;
    gridEDeklaracje->SetHeaderText(index, QString::fromUtf8(Columns[index].title)
                                              + (order.ascending ? QStringLiteral(" ↓") : QStringLiteral(" ↑")));
    // The reload applies the new order and keeps the same row chosen.
    ReloadRows();
}
