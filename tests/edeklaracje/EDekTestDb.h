#pragma once
// A private SQLite database with the tables the e-declaration store and the
// builders' look-ups use, one per test.
#include "EDeklaracjeUslugi_U.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <ostream>
#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class TEDekTestDb {
public:
    TEDekTestDb()
        : m_name(QStringLiteral("edek-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        const char* ddl[] = {
            "CREATE TABLE E_DEKLARACJA (ID INTEGER PRIMARY KEY AUTOINCREMENT, IMIE1 VARCHAR(150), NAZWISKO VARCHAR(150), "
            "DATA_UR VARCHAR(20), PESEL VARCHAR(11), PESEL_NIP VARCHAR(14), DEKL_GL VARCHAR(7), DATA VARCHAR(20), "
            "US VARCHAR(150), NR_REF VARCHAR(32), DATA_WYS VARCHAR(20), NAZWA_POD VARCHAR(150), SKROT_DOK VARCHAR(150), "
            "SKROT_ZL_DOK VARCHAR(150), NAZWA_STRU VARCHAR(150), DATA_WPLYWU VARCHAR(150), STEMPEL_CZASU VARCHAR(150), "
            "NIP1 VARCHAR(10), NIP2 VARCHAR(10), PRZYJETO INTEGER NOT NULL DEFAULT 0, KOD_URZEDU VARCHAR(150), "
            "TRESC_PODPISANA TEXT, DANE_AUT TEXT, DANE TEXT, CZY_TESTOWY INTEGER DEFAULT 0, "
            "CZY_KOREKTA SMALLINT NOT NULL DEFAULT 0, NR_REF_UPO VARCHAR(32), DANE_ZAL TEXT, WYBRANY_KRS VARCHAR(10), "
            "KWOTA_1PROC DOUBLE NOT NULL, ID_PODATNIKA_DB INTEGER DEFAULT -1, KOD_BLEDU VARCHAR(20), "
            "PRAC_NIP VARCHAR(14), PRAC_NAZWA VARCHAR(100), CZY_ZAZNACZONO SMALLINT NOT NULL DEFAULT 0, "
            "KWOTA_AUT DOUBLE NOT NULL)",
            "CREATE TABLE SLOW_US (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAZWA VARCHAR(150) NOT NULL, "
            "EDEKL_NAZWA VARCHAR(150), EDEKL_NUMER VARCHAR(4))",
            "CREATE TABLE SLOW_KRAJE (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAZWA VARCHAR(150), SKROT VARCHAR(2))",
            "CREATE TABLE SLOW_NACZUS (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAZWA VARCHAR(150), KOD VARCHAR(4))",
        };
        QSqlQuery q(db);
        for (const char* sql : ddl)
            EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
        exec("INSERT INTO SLOW_US (NAZWA, EDEKL_NUMER) VALUES (?, ?)", { QStringLiteral("Urząd Skarbowy Warszawa-Mokotów"), QStringLiteral("1435") });
        exec("INSERT INTO SLOW_US (NAZWA, EDEKL_NUMER) VALUES (?, ?)", { QStringLiteral("Urząd Skarbowy w Piasecznie"), QStringLiteral("1424") });
        exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES (?, ?)", { QStringLiteral("NIEMCY"), QStringLiteral("DE") });
        exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES (?, ?)", { QStringLiteral("POLSKA"), QStringLiteral("PL") });
        exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES (?, ?)", { QStringLiteral("WĘGRY"), QStringLiteral("HU") });
        SetEDeklaracjeDatabaseProvider([name = m_name] { return QSqlDatabase::database(name); });
    }
    ~TEDekTestDb()
    {
        SetEDeklaracjeDatabaseProvider({});
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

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
    QString m_name;
};
