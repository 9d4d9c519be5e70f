#pragma once
// The program as a walk starts it: a fresh program folder and database with
// one address in Kraków and the people the test names, the main window shown
// over them and a wizard walk on it.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace shelltest {

class MainWindowWalkFixture : public ::testing::Test {
protected:
    struct Person {
        const char* surname;
        const char* firstName;
        const char* pesel;
        const char* born; // yyyy-mm-dd
    };

    // Called from the test's SetUp; more fills the database further before
    // the window opens.
    void openProgram(std::initializer_list<Person> people, const std::function<void(QSqlQuery&)>& more = {})
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        for (const Person& p : people) {
            ASSERT_TRUE(q.prepare("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) "
                                  "VALUES (?, ?, ?, ?, ?, 'Pierwszy Urząd Skarbowy Kraków', 1)"));
            for (const char* value : {p.surname, p.firstName, p.pesel, p.pesel, p.born})
                q.addBindValue(QString::fromUtf8(value));
            ASSERT_TRUE(q.exec());
        }
        if (more)
            more(q);
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        walk = std::make_unique<WizardWalk>(*window, modal);
    }
    void TearDown() override
    {
        walk.reset();
        window.reset();
        QApplication::processEvents();
        services.reset();
        if (db)
            db->Close();
        SetProgramFolder(QString());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<WizardWalk> walk;
};

} // namespace shelltest
