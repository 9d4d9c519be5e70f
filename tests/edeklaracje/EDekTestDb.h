#pragma once
// A private database of the program, one per test, with the program's
// services over it; a set given those services hands them to its builders.
#include "TestServices.h"
#include "TestSupport.h"
#include "dmBazaDanych_U.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

class TEDekTestDb {
public:
    // A fresh "Dane.mdb" made by the database module in a temporary folder,
    // without the dictionaries' resources; a few offices and countries are
    // put in by hand.
    TEDekTestDb() : m_module(m_dir.path())
    {
        EXPECT_TRUE(m_module.CreateDatabase()) << m_module.LastError().toStdString();
        // Open would fill the empty dictionaries from the shipped lists.
        m_module.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        const TDatabaseOpenResult r = m_module.Open();
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        const char* office = "INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) VALUES (?, 0, '', ?, ?)";
        exec(office, { QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("1433") });
        exec(office, { QStringLiteral("URZĄD SKARBOWY W PIASECZNIE"), QStringLiteral("URZĄD SKARBOWY W PIASECZNIE"), QStringLiteral("1418") });
        for (const auto& [name, code] : { std::pair { "NIEMCY", "DE" }, { "POLSKA", "PL" }, { "WĘGRY", "HU" } })
            exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES (?, ?)", { QString::fromUtf8(name), QString::fromLatin1(code) });
        m_services = std::make_unique<zen::test::TestServices>(&m_module);
    }
    ~TEDekTestDb()
    {
        m_services.reset();
        m_module.Close();
    }
    TdmBazaDanych& module() { return m_module; }
    zen::test::TestServices& services() { return *m_services; }
    QSqlDatabase db() const { return m_module.Database(); }

    bool exec(const char* sql, const QVariantList& values = {})
    {
        QSqlQuery q(db());
        q.prepare(QString::fromUtf8(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        const bool ok = q.exec();
        EXPECT_TRUE(ok) << sql << ": " << q.lastError().text().toStdString();
        return ok;
    }
    QVariant value(const char* sql, const QVariantList& values = {})
    {
        QSqlQuery q(db());
        q.prepare(QString::fromUtf8(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    int rowCount() { return value("SELECT COUNT(*) FROM E_DEKLARACJA").toInt(); }

private:
    QTemporaryDir m_dir;
    TdmBazaDanych m_module;
    std::unique_ptr<zen::test::TestServices> m_services;
};
