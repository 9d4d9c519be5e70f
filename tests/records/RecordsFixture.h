#pragma once
// A database in a temporary folder with a few dictionary rows, the test's
// services over it with messages and modal windows answered, helpers that
// read people back, and the driving of the record windows over it.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"
#include "frmSzukajUserowShow_U.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace recordstest {

// Runs a statement with bound values; fails the test when refused.
inline void exec(TdmBazaDanych& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db.Database());
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << sql.toStdString();
}

inline QVariant scalar(TdmBazaDanych& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db.Database());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

class RecordsDatabase {
public:
    RecordsDatabase()
    {
        db = std::make_unique<TdmBazaDanych>(dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        EXPECT_TRUE(db->Open().ok);
        for (const auto& [name, code] : {std::pair{"POLSKA", "PL"}, std::pair{"NIEMCY", "DE"}})
            exec(*db, QStringLiteral("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES (?, ?)"),
                 {QString::fromUtf8(name), QString::fromUtf8(code)});
        for (const auto& [name, full, code] :
             {std::tuple{"US Kraków-Podgórze", "Urząd Skarbowy Kraków-Podgórze", "1213"},
              std::tuple{"US O'Brien", "Urząd Skarbowy O'Brien", "9999"},
              std::tuple{"US Warszawa-Bemowo", "Urząd Skarbowy Warszawa-Bemowo", "1436"}})
            exec(*db,
                 QStringLiteral("INSERT INTO SLOW_US (NAZWA, PELNA_NAZ1, MIASTO, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                "VALUES (?, ?, ?, '', '', ?)"),
                 {QString::fromUtf8(name), QString::fromUtf8(full), QStringLiteral("Miasto"), QString::fromUtf8(code)});
        exec(*db,
             QStringLiteral("INSERT INTO SLOW_KODYPOCZT (PNA, MIEJSCOWOSC, ULICA, GMINA, POWIAT, WOJEWODZTWO) "
                            "VALUES ('30-001', 'Kraków', 'Rynek', 'Kraków', 'Kraków', 'małopolskie')"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
    }
    ~RecordsDatabase()
    {
        services.reset();
        db->Close();
    }
    zen::test::AnsweringMessageBox& messages() { return services->messages; }
    TProgramServices& programServices() { return services->services; }
    QSqlDatabase database() { return db->Database(); }

    // A person with an address row; returns its ID.
    qint64 addPerson(const QString& surname, const QString& peselNip = QString())
    {
        exec(*db, QStringLiteral("INSERT INTO ADRES (KRAJ, MIEJSCOWOSC) VALUES ('POLSKA', 'Kraków')"));
        const qint64 address = scalar(*db, QStringLiteral("SELECT MAX(ID) FROM ADRES")).toLongLong();
        exec(*db, QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL_NIP, ID_ADRES) VALUES (?, 'Jan', ?, ?)"),
             {surname, peselNip, address});
        return scalar(*db, QStringLiteral("SELECT MAX(ID) FROM PODATNIK")).toLongLong();
    }
    // A saved set naming the people.
    void addSavedSet(const QString& name, qint64 taxpayer, const QVariant& spouse = QVariant())
    {
        exec(*db,
             QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, ID_MALZONEK, NAZWA, METODA, DANE) VALUES (?, ?, ?, 1, '<a/>')"),
             {taxpayer, spouse.isValid() ? spouse : QVariant(QMetaType(QMetaType::LongLong)), name});
    }
    // Shows a window modally; `act` runs while it is open.
    template <class Window>
    void open(Window& w, const std::function<void()>& act)
    {
        modal.answers.push_back([&](QDialog&) { act(); });
        w.ShowModal();
    }
    // The next window shown modally is the find-data window: it searches
    // `folder` as the user would and
    // chooses the found file `pick` (none when empty); `seen` gets the
    // window's state after the search.
    void answerSearch(const QString& folder, const QString& pick,
                      const std::function<void(TfrmSzukajUserowShow&)>& seen = {})
    {
        modal.answers.push_back([=](QDialog& d) {
            auto& w = static_cast<TfrmSzukajUserowShow&>(d);
            w.edSciezka->setText(QDir::toNativeSeparators(folder));
            QSignalSpy finished(&w, &TfrmSzukajUserowShow::SearchFinished);
            w.btnSzukaj->click();
            ASSERT_TRUE(finished.wait(60000));
            if (seen)
                seen(w);
            for (int i = 0; i < w.FoundFiles->topLevelItemCount(); ++i)
                if (QDir::fromNativeSeparators(w.FoundFiles->topLevelItem(i)->text(0)) == pick)
                    w.FoundFiles->setCurrentItem(w.FoundFiles->topLevelItem(i));
            if (!pick.isEmpty())
                w.btnWybierz->click();
        });
    }
    // Whether an editor's validation passed, and its first message.
    template <class Editor>
    std::pair<bool, QString> validate(Editor& e)
    {
        messages().messages.clear();
        const bool ok = e.Validate();
        return {ok, messages().messages.isEmpty() ? QString() : messages().messages.first().text};
    }

    int count(const char* table) { return scalar(*db, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
};

// A complete Polish address in Kraków, matching the postal-code row above.
template <class Editor>
void fillKrakowAddress(Editor& e)
{
    e.edtKraj->SetValue(QStringLiteral("POLSKA"));
    e.edtKrajExitControl();
    e.edtKodPocztowy->setText(QStringLiteral("30-001"));
    e.edtPoczta->setText(QStringLiteral("Kraków"));
    e.edtMiejscowosc->setText(QStringLiteral("Kraków"));
    e.edtNrDomu->setText(QStringLiteral("1"));
    e.edtWojewodztwo->setEditText(QStringLiteral("małopolskie"));
    e.edtPowiat->setText(QStringLiteral("Kraków"));
    e.edtGmina->setText(QStringLiteral("Kraków"));
}

} // namespace recordstest
