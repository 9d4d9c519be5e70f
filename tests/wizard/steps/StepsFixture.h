#pragma once
// A wizard host on screen with the program's own steps (none of the tests'
// stand-ins): the test's services answer messages and modal windows, and the
// tests' owner stands in for the main window. Steps are put into the list as
// the steering steps put them.
#include "WizardFixture.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"

#include <gtest/gtest.h>

namespace stepstest {

class StepsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.services.Modal = &modal;
        owner = std::make_unique<wizardtest::TestOwner>(services.services);
        host = std::make_unique<TfrmKreator>(services.services, *owner);
        host->resize(1200, 760);
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        QApplication::processEvents();
    }

    TKreatorDane& set() const { return host->Data(); }
    TKreatorLista& steps() const { return host->Steps(); }
    TDeklaracjeLista& forms() const { return set().Forms(); }
    void method(TFillMethod m) { set().SetMethod(m); }
    void spouse(bool on) { set().GetGlobalNode()->SetBool(QStringLiteral("malzonek_wybr"), on); }
    // Puts a step at the end of the list and gives it.
    template <class T>
    T* add(std::uint8_t person = 0, int card = 0, std::uint8_t kind = 0)
    {
        steps().InsertStep(steps().Count(), StepClassOf<T>(), -1, card, kind, person);
        return qobject_cast<T*>(steps().GetStep(steps().Count() - 1));
    }
    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        const int i = forms().IndexOfForm(kind, person);
        return i < 0 ? nullptr : forms().GetForm(i);
    }
    TQvrReport& addPit37()
    {
        forms().AddForm(FormKind::PIT37, 1, host.get());
        return *form(FormKind::PIT37);
    }
    // The kinds of the annexes of a form, in their order.
    static QList<int> annexKinds(TQvrReport* form)
    {
        QList<int> out;
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            out << form->Annexes()->GetItem(a)->Tag;
        return out;
    }

    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<wizardtest::TestOwner> owner;
    std::unique_ptr<TfrmKreator> host;
};

} // namespace stepstest
