#pragma once
// A wizard host on screen (offscreen platform) without a main window: the
// test's services answer messages and modal windows, and a small owner
// stands in for the main window's part (visited-step keys, the modified
// flag, closing the set, links, the shared itemised-amount windows).
#include "KreatorDane_U.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSteps.h"
#include "WizardOwner_U.h"
#include "frmDropDownFloat_U.h"
#include "frmDropDownInteger_U.h"
#include "frmKreator_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
#include <ostream>


namespace wizardtest {

class TestOwner : public TWizardOwner {
public:
    explicit TestOwner(TProgramServices& services)
        : floatDropDown(TwzForma::CreateDropDown<TfrmDropDownFloat>(nullptr, QString(), nullptr, services.Modal,
                                                                    services.Messages)),
          integerDropDown(TwzForma::CreateDropDown<TfrmDropDownInteger>(nullptr, QString(), nullptr, services.Modal,
                                                                        services.Messages))
    {
    }

    QStringList& InitialisedStepKeys() override { return visited; }
    void SetDeclarationSetModified() override { modified = true; }
    bool CloseCurrentSet() override
    {
        ++closed;
        return true;
    }
    void UpdateBottomButtons() override { ++bottomUpdates; }
    void OpenInfoLink(const QString& address) override { links << address; }
    TfrmDropDownFloat& SharedFloatDropDown() override { return *floatDropDown; }
    TfrmDropDownInteger& SharedIntegerDropDown() override { return *integerDropDown; }
    // The main window's check runs the checker on the host's editor.
    void CheckDeclarations(bool wholeSet, TCheckMode mode) override
    {
        ++checks;
        if (host)
            host->RunChecker(wholeSet, mode);
    }
    void NotifyDeclarationsPrinted(int where, bool wholeSet) override { notices.push_back({where, wholeSet}); }

    QStringList visited;
    bool modified = false;
    int closed = 0;
    int bottomUpdates = 0;
    QStringList links;
    TfrmKreator* host = nullptr;
    int checks = 0;
    std::vector<std::pair<int, bool>> notices;
    std::unique_ptr<TfrmDropDownFloat> floatDropDown;
    std::unique_ptr<TfrmDropDownInteger> integerDropDown;
};

// The test's services with modal windows answered, an owner and a host.
class WizardFixture {
public:
    WizardFixture()
    {
        teststeps::RegisterTestSteps();
        services.services.Modal = &modal;
        owner = std::make_unique<TestOwner>(services.services);
        host = std::make_unique<TfrmKreator>(services.services, *owner);
        owner->host = host.get();
        host->resize(1200, 760);
        host->show();
        QApplication::setActiveWindow(host.get());
    }
    ~WizardFixture()
    {
        host.reset();
        QApplication::processEvents();
    }

    TKreatorDane& set() const { return host->Data(); }
    TKreatorLista& steps() const { return host->Steps(); }
    // The current step as its class.
    template <class T>
    T* current() const
    {
        return qobject_cast<T*>(steps().GetCurrentStep());
    }
    // Starts a set of the method and shows its first step, as the main window does.
    void start(int mode)
    {
        host->StartMode(TFillMethod(mode));
        steps().GoToFirstStep();
    }
    // Starts the wizard method and goes on to its income-sources step,
    // filled with the taxpayer, the PIT-37 and the number of PIT-11 cards.
    teststeps::TfmKreatorKrok_ZrodlaPrzychodow* startWizard(int taxpayer, int cards)
    {
        start(1);
        steps().Next();
        auto* sources = current<teststeps::TfmKreatorKrok_ZrodlaPrzychodow>();
        EXPECT_NE(sources, nullptr);
        if (!sources)
            return nullptr;
        sources->taxpayer->setValue(taxpayer);
        sources->surname->setText(QStringLiteral("Kowalski"));
        sources->pit37->setChecked(true);
        sources->pit11Count->setValue(cards);
        return sources;
    }
    // Types an amount into a combo and leaves it, as the user does.
    static void typeAmount(TTorvanComboFloat* combo, const QString& text)
    {
        combo->SpinEdit()->setFocus(Qt::TabFocusReason);
        combo->SpinEdit()->selectAll();
        QTest::keyClicks(combo->SpinEdit(), text);
        QWidget* away = combo->window();
        away->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Starts active declarations with the taxpayer's PIT-37 and shows it on
    // the forms tab.
    TQvrReport* openPit37OnTheFormsTab()
    {
        start(2);
        steps().Next();
        auto* choice = current<teststeps::TfmKreatorKrok_WyborDeklaracji>();
        choice->pit37->setChecked(true);
        host->actDalejExecute();
        return host->qvrEdytor->QvrReport();
    }

    // The form editor, clicked and typed into as the user does.
    TQvrPreview* editor() const { return host->qvrEdytor; }
    TQvrCustomCell* copy(const QString& name) const
    {
        for (int p = 1; p <= editor()->GetPageCount(); ++p)
            if (TQvrCustomCell* c = editor()->PageCell(p, name))
                return c;
        return nullptr;
    }
    void click(const QString& name)
    {
        TQvrCustomCell* c = copy(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        TQvrPreviewWorkspace* ws = editor()->Workspace();
        int page = 0;
        const TfrxPreviewPages& pages = editor()->QvrReport()->EngineReport()->PreviewPages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Page(i) == c->Page())
                page = i + 1;
        ws->ScrollToPagePosition(page, std::max(1.0, c->CellPageTop() - 40));
        const QPointF inPage = TfrxPreviewPages::ViewOrigin(c) + QPointF(c->Width / 2, c->Height / 2);
        QTest::mouseClick(ws->viewport(), Qt::LeftButton, {}, ws->PageOrigin(page - 1) + (inPage * ws->Zoom()).toPoint());
    }
    static void typeText(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
    }
    double value(const QString& cell) const { return editor()->QvrReport()->FindCell(cell)->GetValueAsFloat(); }

    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TestOwner> owner;
    std::unique_ptr<TfrmKreator> host;
};

} // namespace wizardtest
