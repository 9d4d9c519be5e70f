// The output of an open set from the main window: a saved set opened with
// the window's own command, checked with its check button, printed and
// saved as PDF through the wizard host's commands, with the check's flags
// stopping or questioning the output, and the print windows themselves.
#include "../checker/CheckerFixture.h"
#include "DrukExportPDF_U.h"
#include "QvrPreview.h"
#include "ShellTestSupport.h"
#include "TestModalWindows.h"
#include "TorvanDBGrid.h"
#include "TestSupport.h"
#include "TorvanDBGrid.h"
#include "TorvanMessagesList.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmDrukDuplex_U.h"
#include "frmDrukPodglad_U.h"
#include "TorvanButton.h"
#include "frmDrukPrzelewOpcjeU.h"
#include "frmDrukPrzelewU.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmZestawyBrow_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace zen::test;
using namespace cells::PIT37;
using Answer = AnsweringModalWindows::Answer;

namespace {

const QString FormRefusal =
    QStringLiteral("W bieżącej deklaracji wykryto błędy. \r\nPopraw je najpierw a następnie wydrukuj deklaracje.");
const QString SetRefusal =
    QStringLiteral("W zestawie deklaracji wykryto błędy. \r\nPopraw je najpierw a następnie wydrukuj deklaracje.");

// Records the files the program asks the system to open.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;
public slots:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

QString tool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}


QString compact(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (!c.isSpace())
            out += c;
    return out;
}

// The file's text without blanks: boxed amounts read as one word.
QString pdfText(const QString& file)
{
    return compact(tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}));
}

QString artefact(const QString& name)
{
    const QString file = artefactDir(QStringLiteral("output")) + u'/' + name;
    QFile::remove(file);
    return file;
}

void screenshot(QWidget& w, const QString& name)
{
    EXPECT_TRUE(w.grab().save(artefactDir(QStringLiteral("output")) + u'/' + name));
}

// Modal answers.
Answer pickFirstSet()
{
    return [](QDialog& w) {
        auto& browser = dynamic_cast<TfrmZestawyBrow&>(w);
        browser.grdDane->SetCurrentRow(0);
        browser.btnZatwierdz->click();
    };
}
Answer infoWindow(bool goOn, QStringList* rows = nullptr)
{
    return [=](QDialog& w) {
        auto& info = dynamic_cast<TfrmSprawdzaczInfo&>(w);
        if (rows)
            for (int i = 0; i < info.mlInformacje->RowCount(); ++i)
                *rows << info.mlInformacje->Row(i)->text(0).trimmed();
        screenshot(info, QStringLiteral("frmSprawdzaczInfo.png"));
        (goOn ? info.bWyslijBezPodpisu : info.bZamknijUruchom)->click();
    };
}
Answer saveFileAs(const QString& file, QString* proposed = nullptr)
{
    return [=](QDialog& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        if (proposed)
            *proposed = dialog.selectedFiles().value(0);
        // The name typed into the dialog's name field.
        dialog.setDirectory(QFileInfo(file).path());
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(file).fileName());
        EXPECT_EQ(dialog.selectedFiles(), QStringList{file});
        // Accepted as the dialog's button does, without its checks of the
        // file system (which ask in a modal loop of their own).
        static_cast<QDialog&>(dialog).QDialog::accept();
    };
}
// The print dialog confirmed, printing into a PDF file; or cancelled.
Answer printInto(const QString& file)
{
    return [=](QDialog& w) {
        auto& dialog = dynamic_cast<QPrintDialog&>(w);
        dialog.accept();
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(file);
    };
}
Answer cancel()
{
    return [](QDialog& w) { w.reject(); };
}

class SetOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Bolesławiec')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
        services = std::make_unique<TestServices>(db.get());
        services->services.Modal = &modal;
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    // A PIT-37 with employment income and a PIT/O, saved to the database as
    // the program saves a set; `broken` puts the authors'-rights costs over
    // their limit.
    void saveSet(bool broken)
    {
        CheckerSet s(false, TFillMethod::ActiveDeclarations, db.get());
        TKreatorDaneNode& g = *s.store.GetGlobalNode();
        g.SetInt(QStringLiteral("pod_DBID"), 1);
        s.addPit37();
        CheckerSet::type(s.pit37(), kom_pit37_doch_przych_praca, 85432.10);
        CheckerSet::type(s.pit37(), kom_pit37_doch_koszt_praca, 1335);
        CheckerSet::type(s.pit37(), kom_pit37_doch_zaliczka_praca, 9876);
        if (broken)
            CheckerSet::type(s.pit37(), kom_pit37_doch_koszt_praca_art22_ust9, 42764.01);
        TQvrReport& pitO = s.addAnnex(FormKind::PITO);
        CheckerSet::type(pitO, cells::PITO::kom_pitO_internet_podatnik, 760);
        s.pit37().Calculate();
        s.pit37().SaveData();
        pitO.SaveData();
        ASSERT_TRUE(s.store.SaveToDatabase());
        db->CurrentSetName.clear();
    }
    // The main window, with the saved set opened by its open button and
    // walked through the active declarations' steps to the forms tab with
    // the PIT-37 in the editor.
    void openSavedSet()
    {
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        modal.answers.push_back(pickFirstSet());
        window->btnOtworz->click();
        ASSERT_NE(host(), nullptr);
        // The set was saved without the choices of the steps: past its
        // taxpayer, the user ticks its PIT-37 with the PIT/O again on the way
        // to the forms, whose stored cells come back with them.
        shelltest::WizardWalk walk(*window, modal);
        walk.chooseDeclarations(QString(),
                                {QStringLiteral("cbPit37Podatnik"), QStringLiteral("cbZalPit37PodatnikPitO")});
        click(window->btnDalej);
        ASSERT_TRUE(host()->FormsTabActive());
        ASSERT_EQ(host()->Data().Forms().Count(), 1);
        ASSERT_EQ(pit37()->Annexes()->Count(), 1);
        modal.shown.clear();
        ASSERT_NE(editor()->QvrReport(), nullptr);
        ASSERT_EQ(editor()->QvrReport()->Tag, FormKind::PIT37);
    }
    // A footer button clicked; the host's timer would have brought the
    // state of Next and Back up to date by then.
    void click(TTorvanSCPanel* button)
    {
        if (window->WizardHost())
            window->WizardHost()->UpdateActions();
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    TfrmKreator* host() const { return window->WizardHost(); }
    TQvrPreview* editor() const { return host()->qvrEdytor; }
    TQvrReport* pit37() const { return host()->Data().Forms().GetForm(0); }
    QStringList messageRows() const
    {
        QStringList rows;
        TTorvanMessagesList* list = editor()->Messages();
        for (int i = 0; i < list->RowCount(); ++i)
            rows << list->Row(i)->text(0).trimmed() + QStringLiteral(" | ") + TTorvanMessagesList::RowToolTip(list->Row(i));
        return rows;
    }
    int notices() const { return int(services->maker.calls.count(QStringLiteral("POST /upo/"))); }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<TestServices> services;
    AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(SetOutput, TheCheckButtonListsTheErrorAndADoubleClickLeadsToTheCell)
{
    saveSet(true);
    openSavedSet();
    EXPECT_TRUE(window->btnSprawdz->isVisible());
    click(window->btnSprawdz);

    const QStringList rows = messageRows();
    EXPECT_TRUE(rows.contains(QStringLiteral("PIT-37 poz. 43 i 58 | Kwota kosztów dotyczących praw autorskich jest "
                                             "limitowana i nie powinna przekroczyć kwoty 42764 zł")))
        << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.constLast(),
              QStringLiteral(" | W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ BŁĘDY! KLIKNIJ NA JEDEN Z NICH ABY PRZEJŚĆ DO "
                             "KOMÓRKI WYMAGAJĄCEJ POPRAWY"));
    EXPECT_TRUE(services->openSet.CheckFoundErrors);
    EXPECT_TRUE(services->openSet.CheckFoundWarnings);
    EXPECT_TRUE(editor()->ShowMessages());
    EXPECT_GE(editor()->GetMessageHeight(), 80);
    EXPECT_EQ(pit37()->FindCell(kom_pit37_doch_koszt_praca_art22_ust9)->StateIndex, MessageKindCellState(MKERROR));

    // Shown the annex, a double click on the row goes back to the PIT-37
    // and to the cell of the row.
    TQvrReport* annex = pit37()->Annexes()->GetItem(0);
    host()->ShowReport(annex);
    ASSERT_EQ(editor()->QvrReport(), annex);
    TTorvanMessagesList* list = editor()->Messages();
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->RowCount(); ++i)
        if (list->Row(i)->text(0).trimmed() == QStringLiteral("PIT-37 poz. 43 i 58"))
            row = list->Row(i);
    ASSERT_NE(row, nullptr);
    list->setCurrentItem(row);
    const QPoint at = list->visualItemRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(editor()->QvrReport(), pit37());
    // The page shown is the one with the cell.
    EXPECT_NE(editor()->PageCell(editor()->PageNo(), kom_pit37_doch_koszt_praca_art22_ust9), nullptr)
        << "page " << editor()->PageNo();
    screenshot(*window, QStringLiteral("checked_set.png"));
}

// The check before an e-declaration also refuses the identity data the
// schemas would refuse: here the tax office, which the (empty) dictionary
// does not know. The output check of the same set finds no error.
TEST_F(SetOutput, TheEDeclarationCheckAddsTheIdentityErrors)
{
    saveSet(false);
    openSavedSet();
    window->CheckDeclarations(false);
    EXPECT_FALSE(services->openSet.CheckFoundErrors) << messageRows().join(u'\n').toStdString();
    window->CheckDeclarations(false, TCheckMode::EDeclaration);
    EXPECT_TRUE(services->openSet.CheckFoundErrors);
    EXPECT_EQ(pit37()->FindCell(kom_pit37_urzad)->StateIndex, MessageKindCellState(MKERROR));
    // A later output check starts from cleared flags.
    window->CheckDeclarations(true);
    EXPECT_FALSE(services->openSet.CheckFoundErrors);
    EXPECT_TRUE(services->openSet.CheckFoundWarnings);
}

// Errors refuse every output with the text of its scope; nothing is shown
// but the refusal.
TEST_F(SetOutput, ErrorsRefusePrintingAndPdf)
{
    saveSet(true);
    openSavedSet();
    struct Case {
        QAction* command;
        QString refusal;
    };
    const Case cases[] = {
        {host()->actWydruk, FormRefusal},
        {host()->actWydrukWszystkie, SetRefusal},
        {host()->actExportPDF, FormRefusal},
        {host()->actExportPDFWszystkie, SetRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        services->messages.messages.clear();
        modal.shown.clear();
        c.command->trigger();
        QApplication::processEvents();
        ASSERT_EQ(services->messages.texts(), QStringList{c.refusal});
        EXPECT_EQ(services->messages.messages[0].picture, 1);
        EXPECT_TRUE(modal.shown.isEmpty()) << modal.shown.join(u' ').toStdString();
    }
    EXPECT_EQ(notices(), 0);
}

// Information rows are listed first: going back stops the output, going on
// lets it happen.
TEST_F(SetOutput, InformationRowsAreConfirmedBeforeTheOutput)
{
    saveSet(false);
    openSavedSet();
    QStringList listed;
    modal.answers.push_back(infoWindow(false, &listed));
    host()->actWydruk->trigger();
    EXPECT_TRUE(services->openSet.CheckFoundWarnings);
    EXPECT_FALSE(services->openSet.CheckFoundErrors);
    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmSprawdzaczInfo")});
    // The editor's rows, the summary last.
    EXPECT_TRUE(listed.contains(QStringLiteral("PIT-37 poz. 38"))) << listed.join(u'\n').toStdString();
    EXPECT_EQ(listed.size(), editor()->Messages()->RowCount());

    modal.shown.clear();
    modal.answers.push_back(infoWindow(true));
    modal.answers.push_back([](QDialog& w) {
        auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
        screenshot(print, QStringLiteral("frmDrukDeklaracja.png"));
    });
    host()->actWydruk->trigger();
    EXPECT_EQ(modal.shown, QStringList({QStringLiteral("frmSprawdzaczInfo"), QStringLiteral("frmDrukDeklaracja")}));
    EXPECT_TRUE(services->messages.messages.isEmpty());
}

// The whole set from the print button's menu: the print dialog cancelled
// prints nothing and sends no usage notice; printed, the notice goes once
// per form with a 1% organisation.
TEST_F(SetOutput, APrintSendsTheUsageNoticeOnlyWhenItHappened)
{
    saveSet(false);
    openSavedSet();
    click(window->btnWydruk);
    QMenu* menu = host()->mnuWydruk;
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(host()->actWydruk->isVisible());
    EXPECT_TRUE(host()->actWydrukWszystkie->isVisible());
    menu->hide();

    const QString file = artefact(QStringLiteral("printed_set.pdf"));
    modal.answers.push_back(infoWindow(true));
    modal.answers.push_back([&](QDialog& w) {
        auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
        EXPECT_EQ(print.Job().ReportCount(), 2);
        EXPECT_TRUE(print.NotifyAfterPrint);
        EXPECT_TRUE(print.NotifyWholeSet);
        modal.answers.push_front(cancel());
        print.btnDruk->click();
        EXPECT_TRUE(print.isVisible());
        EXPECT_EQ(notices(), 0);
        modal.answers.push_front(printInto(file));
        print.btnDruk->click();
        EXPECT_FALSE(print.isVisible());
    });
    host()->actWydrukWszystkie->trigger();
    EXPECT_EQ(modal.shown, QStringList({QStringLiteral("frmSprawdzaczInfo"), QStringLiteral("frmDrukDeklaracja"),
                                        QStringLiteral("dlgDrukuj"), QStringLiteral("dlgDrukuj")}));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(notices(), 1);
}

// PDF of the whole set from the editor's PDF menu: the name proposed, the
// file written and opened, its text holding the amounts; then through the
// print window's preview on the pre-printed form, only the values.
TEST_F(SetOutput, ThePdfOfTheSetHoldsItsFormsAndAmounts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler's tools are not installed";
    saveSet(false);
    openSavedSet();
    OpenedFiles opened;
    ASSERT_EQ(host()->btnPDF->menu(), host()->mnuEksportPDF);

    const QString blank = artefact(QStringLiteral("Jan Kowalski - Deklaracje.pdf"));
    QString proposed;
    modal.answers.push_back(infoWindow(true));
    modal.answers.push_back(saveFileAs(blank, &proposed));
    host()->actExportPDFWszystkie->trigger();
    EXPECT_EQ(QFileInfo(proposed).fileName(),
              PdfNameForSet(QStringLiteral("JAN"), QStringLiteral("KOWALSKI"), QDate::currentDate()) + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(blank));
    EXPECT_EQ(opened.files, QStringList{blank});
    EXPECT_EQ(notices(), 1);
    const QString text = pdfText(blank);
    EXPECT_TRUE(text.contains(QStringLiteral("85432,10"))) << text.left(400).toStdString();
    const QString tax = compact(pit37()->FindCell(kom_pit37_podatek_nalezny)->GetValueText());
    EXPECT_FALSE(tax.isEmpty());
    EXPECT_TRUE(text.contains(tax)) << tax.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("760")));
    EXPECT_TRUE(text.contains(QStringLiteral("PIT/O")));
    EXPECT_TRUE(text.contains(compact(QStringLiteral("POLA JASNE WYPEŁNIA PODATNIK"))));
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), blank,
                                      artefactDir(QStringLiteral("output")) + QStringLiteral("/set_blank")});

    // The pre-printed form chosen in the print window, saved from its preview.
    const QString values = artefact(QStringLiteral("set_values.pdf"));
    modal.answers.push_back(infoWindow(true));
    modal.answers.push_back([](QDialog& w) {
        auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
        print.PaperKindItems->button(0)->click();
        EXPECT_TRUE(print.QualityItems->button(2)->isChecked());
        EXPECT_FALSE(print.QualityItems->button(0)->isEnabled());
        print.btnPodglad->click();
    });
    modal.answers.push_back([](QDialog& w) {
        auto& preview = dynamic_cast<TfrmDrukPodglad&>(w);
        EXPECT_EQ(preview.lblStrona->text(), QStringLiteral("Strona 1 z %1").arg(preview.PageCount()));
        screenshot(preview, QStringLiteral("frmDrukPodglad.png"));
        preview.btnPDF->click();
    });
    QString proposedValues;
    modal.answers.push_back(saveFileAs(values, &proposedValues));
    click(window->btnWydruk);
    host()->mnuWydruk->hide();
    host()->actWydrukWszystkie->trigger();
    ASSERT_TRUE(QFileInfo::exists(values));
    // The second save starts in the folder of the first, and the user is told
    // where the file went.
    EXPECT_EQ(QFileInfo(proposedValues).absolutePath(), QFileInfo(blank).absolutePath());
    EXPECT_TRUE(services->messages.texts().contains(QStringLiteral("Plik PDF został zapisany:\r\n\r\n")
                                                    + QDir::toNativeSeparators(values)))
        << services->messages.texts().join(u'|').toStdString();
    const QString valuesText = pdfText(values);
    EXPECT_TRUE(valuesText.contains(QStringLiteral("85432,10")));
    for (const char* printed : {"POLA JASNE", "Nazwisko", "wydruk z programu"})
        EXPECT_FALSE(valuesText.contains(compact(QString::fromUtf8(printed)))) << printed;
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), values,
                                      artefactDir(QStringLiteral("output")) + QStringLiteral("/set_values")});
}

// The payment slip from the print menu: the set's main return offered, the
// slip filled on the preview, the user told that the tax office (missing
// from the dictionary) leaves the recipient empty.
TEST_F(SetOutput, TheSlipOfTheReturnIsPreviewed)
{
    saveSet(false);
    openSavedSet();
    ASSERT_TRUE(host()->actWydrukPrzelew->isVisible());
    int pages = 0;
    modal.answers.push_back([](QDialog& w) {
        auto& slip = dynamic_cast<TfrmDrukPrzelew&>(w);
        EXPECT_EQ(slip.cbDeklaracja->count(), 1);
        EXPECT_TRUE(slip.rbTypWplata->isChecked());
        EXPECT_FALSE(slip.gbMarginesy->isVisible());
        // As high as the groups it shows, without an empty band.
        EXPECT_EQ(slip.height(), slip.sizeHint().height());
        screenshot(slip, QStringLiteral("frmDrukPrzelew.png"));
        slip.btnPodglad->click();
    });
    modal.answers.push_back([&](QDialog& w) {
        auto& preview = dynamic_cast<TfrmDrukPodglad&>(w);
        pages = preview.PageCount();
        screenshot(preview, QStringLiteral("slip_preview.png"));
    });
    host()->actWydrukPrzelew->trigger();
    EXPECT_EQ(modal.shown, QStringList({QStringLiteral("frmDrukPrzelew"), QStringLiteral("frmDrukPodglad")}));
    // Four parts of one slip per page.
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(services->messages.texts(), QStringList{SlipOfficeUnknownText(TaxOffice)});
}

// The slip's options from the print window: the window starts from the
// slip and the print window's kinds, a confirmed change reaches the slip, the
// print window and the stored settings, and closing without confirming keeps
// what was there.
TEST_F(SetOutput, TheSlipOptionsAreConfirmedIntoTheSlip)
{
    saveSet(false);
    openSavedSet();
    int margin = -1;
    QString secondPart;
    bool printKindTaken = false;
    modal.answers.push_back([&](QDialog& w) {
        auto& slip = dynamic_cast<TfrmDrukPrzelew&>(w);
        modal.answers.push_back([](QDialog& o) {
            auto& options = dynamic_cast<TfrmDrukPrzelewOpcje&>(o);
            EXPECT_EQ(options.labTytulOkna->text(), QStringLiteral("Opcje"));
            EXPECT_TRUE(options.rbTypWplata->isChecked());
            EXPECT_EQ(options.edtBlankietDla[1]->currentText(), QStringLiteral("banku odbiorcy"));
            options.edtMarginLewo->setValue(17);
            options.edtBlankietDla[1]->setCurrentIndex(3);
            options.edtRodzajDruku->setCurrentIndex(1);
            // Two slips per sheet: at most two sheets, parts 3 and 4 with the second.
            EXPECT_EQ(options.edtIloscEgzemplarzy->maximum(), 2);
            options.edtIloscEgzemplarzy->setValue(1);
            EXPECT_TRUE(options.edtBlankietDla[1]->isEnabled());
            EXPECT_FALSE(options.edtBlankietDla[2]->isEnabled());
            options.rbTypPrzelew->setChecked(true);
            screenshot(options, QStringLiteral("frmDrukPrzelewOpcje.png"));
            options.btnZatwierdz->click();
        });
        slip.btnOpcje->click();
        margin = slip.Slip().GetNumber(PrzelewLiczba::MarginesLewy);
        secondPart = slip.Slip().GetPartName(1);
        printKindTaken = slip.edtRodzajDruku->currentIndex() == 1 && slip.rbTypPrzelew->isChecked();
        // Closing the options without confirming changes nothing.
        modal.answers.push_back([](QDialog& o) {
            auto& options = dynamic_cast<TfrmDrukPrzelewOpcje&>(o);
            EXPECT_EQ(options.edtMarginLewo->value(), 17);
            options.edtMarginLewo->setValue(3);
            options.rbTypWplata->setChecked(true);
            options.btnZamknij->click();
        });
        slip.btnOpcje->click();
        EXPECT_EQ(slip.Slip().GetNumber(PrzelewLiczba::MarginesLewy), 17);
        EXPECT_TRUE(slip.rbTypPrzelew->isChecked());
        slip.btnAnuluj->click();
    });
    host()->actWydrukPrzelew->trigger();
    EXPECT_EQ(modal.shown, QStringList({QStringLiteral("frmDrukPrzelew"), QStringLiteral("frmDrukPrzelewOpcje"),
                                        QStringLiteral("frmDrukPrzelewOpcje")}));
    EXPECT_EQ(margin, 17);
    EXPECT_EQ(secondPart, QStringLiteral("odbiorcy"));
    EXPECT_TRUE(printKindTaken);
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukPrzelew_OpcMarginesLewo")), QStringLiteral("17"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukPrzelew_OpcIloscEgzemplarzy_2")), QStringLiteral("1"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukPrzelew_rbTypPrzelew")), QStringLiteral("1"));
}

// The options window belongs to the slip print window only.
TEST(SlipOptionsWindow, AnotherOwnerIsRefused)
{
    QWidget other;
    try {
        TfrmDrukPrzelewOpcje options(nullptr, &other);
        FAIL() << "created";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Nieoczekiwany typ właściciela dla okna <TfrmDrukPrzelewOpcje>."));
    }
}

// The duplex settings: the printer's own duplex only with duplex on, the
// manual choices only without it; the printer's choice is kept on closing.
TEST(DuplexWindow, TheChoicesFollowEachOther)
{
    TestServices services;
    AnsweringModalWindows modal;
    services.services.Modal = &modal;
    TfrmDrukDuplex w(services.services);
    w.SetValues({true, false, true, true});
    w.show();
    EXPECT_TRUE(w.cbZDrukarki->isEnabled());
    EXPECT_TRUE(w.rgDuplexKolejnosc->isEnabled());
    w.cbZDrukarki->click();
    EXPECT_FALSE(w.rgDuplexStronaZadruku->isEnabled());
    EXPECT_FALSE(w.rgDuplexKolejnosc->isEnabled());
    w.cbDuplexStosuj->click();
    EXPECT_FALSE(w.cbZDrukarki->isChecked());
    EXPECT_FALSE(w.cbZDrukarki->isEnabled());
    EXPECT_FALSE(w.rgDuplexStronaZadruku->isEnabled());
    screenshot(w, QStringLiteral("frmDrukDuplex.png"));
}

#include "SetOutputTest.moc"
