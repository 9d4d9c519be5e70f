#pragma once
// The database schema carried by the program: plain definitions of the tables
// and columns of "Dane.mdb", from which the file is created or brought up to
// date (TorvanADOWrapper_U.h).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

// Column data types, numbered as the ADO type codes the schema was first
// written with.
namespace ColumnType {
enum : std::int32_t { SmallInt = 2, Integer = 3, Double = 5, Date = 7, Numeric = 131, Text = 202, Memo = 203 };
}

struct TTorvanADOColumnDef {
    TTorvanADOColumnDef(const QString& name, std::int32_t dataType) : Name(name), DataType(dataType) {}

    bool AutoIncrement = false;
    bool PrimaryKey = false;
    bool Nullable = true;
    bool AllowZeroLength = true;
    bool ForeignKey = false;
    bool Unique = false;
    std::uint8_t NumericScale = 2;
    std::uint8_t Precision = 12;
    std::int32_t Size = 0;
    std::int32_t Seed = 1;
    std::int32_t Increment = 1;
    QString Name;
    QString Description;
    std::int32_t DataType;
    QVariant DefaultValue; // null: no default
    QString RelatedColumn;
    QString RelatedTable;
    std::int32_t DeleteRule = 0;
};

class TTorvanADOColumnDefList {
public:
    TTorvanADOColumnDef* Add(const QString& name, std::int32_t dataType);
    TTorvanADOColumnDef* Get(int index) const { return m_items.at(std::size_t(index)).get(); }
    int Count() const { return int(m_items.size()); }
    // Position of a column, names compared without regard to case; -1 when absent.
    int IndexOf(const QString& name) const;

private:
    std::vector<std::unique_ptr<TTorvanADOColumnDef>> m_items;
};

struct TTorvanADOTableDef {
    explicit TTorvanADOTableDef(const QString& name) : Name(name) {}
    QString Name;
    TTorvanADOColumnDefList Columns;
};

class TTorvanADOTableDefList {
public:
    TTorvanADOTableDef* Add(const QString& name);
    TTorvanADOTableDef* Get(int index) const { return m_items.at(std::size_t(index)).get(); }
    int Count() const { return int(m_items.size()); }
    // Names are compared as the database compares them: without regard to case.
    int IndexOf(const QString& name) const;

private:
    std::vector<std::unique_ptr<TTorvanADOTableDef>> m_items;
};

struct TTorvanADOCatalogDef {
    explicit TTorvanADOCatalogDef(const QString& name) : Name(name) {}
    QString Name; // path of the database file
    TTorvanADOTableDefList Tables;
};

// The database file's name; it kept its historic name although it is an
// SQLite 3 file.
extern const QString DatabaseFileName;

// Path of the database file in a folder (normally the program folder).
QString DatabaseFilePath(const QString& folder);

// The indexes of the look-ups by name and by key, as statements that make
// each one where it is missing (nothing from outside in them).
const QStringList& DatabaseIndexStatements();

// The 13 tables with their columns in creation order. The catalog is named
// with the path of the database file in the given folder.
std::unique_ptr<TTorvanADOCatalogDef> BuildDatabaseSchema(const QString& folder);
