/*
 * Builds the program's in-memory description of its database: owning lists of table and column
 * definitions, a chained builder that appends a table's columns in call order, and the index
 * statements kept beside them. BuildDatabaseSchema creates a catalog named with the database file
 * path in the given folder, then adds each table and its columns in turn. Every definition is held
 * through a unique_ptr, so the raw pointers that Add hands out stay valid for as long as the list
 * that made them. Look-ups by name compare without regard to case.
 */
#include "BazaStruktura_U.h"

#include <QDir>

const QString DatabaseFileName = QStringLiteral("Dane.mdb");

TTorvanADOColumnDef* TTorvanADOColumnDefList::Add(const QString& name, std::int32_t dataType)
{
    // The definition lives on the heap, so the returned pointer stays valid when later Adds grow
    // the vector. Names are not checked: adding "ID" twice gives two columns, and IndexOf finds
    // the first of them.
    m_items.push_back(std::make_unique<TTorvanADOColumnDef>(name, dataType));
    return m_items.back().get();
}

// Linear scan in insertion order, so the first match wins: with "Nip" added before "NIP",
// IndexOf("nip") returns the position of "Nip".
int TTorvanADOColumnDefList::IndexOf(const QString& name) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TTorvanADOTableDef* TTorvanADOTableDefList::Add(const QString& name)
{
    // As with columns, the table is owned here and the pointer returned for filling in stays valid
    // while the list exists.
    m_items.push_back(std::make_unique<TTorvanADOTableDef>(name));
    return m_items.back().get();
}

// Same scan as the column list: the earliest case-insensitive match, or -1.
int TTorvanADOTableDefList::IndexOf(const QString& name) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// QDir::filePath joins the folder and the file name with a separator, e.g. folder "C:/Prog" gives
// "C:/Prog/Dane.mdb".
QString DatabaseFilePath(const QString& folder) { return QDir(folder).filePath(DatabaseFileName); }

namespace {

// Small builder so the table declarations below read like the table layouts.
class TableBuilder {
public:
    // Holds a non-owning pointer; each builder below is a temporary that lives only until the end
    // of its statement, while the table it fills lives on in the catalog.
    explicit TableBuilder(TTorvanADOTableDef* table) : m_table(table) {}

    // Every table except KONFIGURACJA starts with this column: a not-null, auto-increment integer
    // primary key named "ID", the column that foreign() points to.
    TableBuilder& id()
    {
        TTorvanADOColumnDef* c = m_table->Columns.Add(QStringLiteral("ID"), ColumnType::Integer);
        c->AutoIncrement = true;
        c->PrimaryKey = true;
        c->Nullable = false;
        return *this;
    }
    // Nullable unless the caller passes NotNull; size is stored as the column's Size.
    TableBuilder& text(const char* name, int size, bool nullable = true)
    {
        TTorvanADOColumnDef* c = add(name, ColumnType::Text, nullable);
        c->Size = size;
        return *this;
    }
    // Every memo column is nullable and carries Size 4096.
    TableBuilder& memo(const char* name)
    {
        add(name, ColumnType::Memo, true)->Size = 4096;
        return *this;
    }
    // A default-constructed QVariant leaves the column without a default; e.g.
    // integer("CZY_RACHUNEK", true, -1) gives a nullable column whose default is -1.
    TableBuilder& integer(const char* name, bool nullable = true, QVariant def = {})
    {
        add(name, ColumnType::Integer, nullable)->DefaultValue = def;
        return *this;
    }
    TableBuilder& smallint(const char* name, bool nullable = true, QVariant def = {})
    {
        add(name, ColumnType::SmallInt, nullable)->DefaultValue = def;
        return *this;
    }
    // There is no default-value argument, so a not-null double such as KWOTA_1PROC has no default.
    TableBuilder& dbl(const char* name, bool nullable = true)
    {
        add(name, ColumnType::Double, nullable);
        return *this;
    }
    // Date columns are always nullable and carry Size 20.
    TableBuilder& date(const char* name)
    {
        add(name, ColumnType::Date, true)->Size = 20;
        return *this;
    }
    // The reference always targets the "ID" column of the named table. The name is not checked
    // against the catalog, so it has to match a table added under exactly that name.
    TableBuilder& foreign(const char* name, const char* table, bool nullable)
    {
        TTorvanADOColumnDef* c = add(name, ColumnType::Integer, nullable);
        c->ForeignKey = true;
        c->RelatedTable = QString::fromLatin1(table);
        c->RelatedColumn = QStringLiteral("ID");
        return *this;
    }

private:
    // Names are ASCII literals here, so Latin-1 conversion keeps them unchanged.
    TTorvanADOColumnDef* add(const char* name, std::int32_t type, bool nullable)
    {
        TTorvanADOColumnDef* c = m_table->Columns.Add(QString::fromLatin1(name), type);
        c->Nullable = nullable;
        return c;
    }
    TTorvanADOTableDef* m_table;
};

// Passed as the nullable argument, so NotNull means nullable = false.
constexpr bool NotNull = false;

} // namespace

// The function-local static is built once on first call, and that initialisation is thread-safe;
// callers get a reference that stays valid for the rest of the run. Because each statement uses IF
// NOT EXISTS, running the list again leaves existing indexes alone.
const QStringList& DatabaseIndexStatements()
{
    static const QStringList statements = {
        // The saved sets by name: the names are read without the sets.
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_DEKLARACJA_NAZWA ON DEKLARACJA (NAZWA)"),
        // The e-declarations by form and person, with a Null column the same
        // as an empty one, as the e-declaration store looks them up.
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_E_DEKLARACJA_KLUCZ ON E_DEKLARACJA "
                       "(COALESCE(DEKL_GL, ''), COALESCE(PESEL_NIP, ''))"),
        // The e-declarations list reads these columns of every row; most of
        // them stand behind the signed document in the row, which a read of
        // the table would walk through (some 24 kB a row).
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_E_DEKLARACJA_LISTA ON E_DEKLARACJA "
                       "(ID, PRAC_NIP, PRAC_NAZWA, PESEL_NIP, PESEL, NIP1, CZY_KOREKTA, CZY_TESTOWY, NAZWISKO, IMIE1, "
                       "NR_REF_UPO, KOD_BLEDU, DEKL_GL, DATA, DATA_WYS, NR_REF)"),
        // The batch filing list reads the same columns with the row's mark and
        // its authorising amount.
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_E_DEKLARACJA_MASOWE ON E_DEKLARACJA "
                       "(ID, PRAC_NIP, PRAC_NAZWA, PESEL_NIP, PESEL, NIP1, CZY_KOREKTA, CZY_TESTOWY, NAZWISKO, IMIE1, "
                       "NR_REF_UPO, KOD_BLEDU, DEKL_GL, DATA, DATA_WYS, NR_REF, CZY_ZAZNACZONO, KWOTA_AUT)"),
    };
    return statements;
}

// The order of the Add calls is the creation order. ADRES comes first, so the foreign keys of
// PODATNIK and PRACODAWCA refer to a table that is already listed.
std::unique_ptr<TTorvanADOCatalogDef> BuildDatabaseSchema(const QString& folder)
{
    auto catalog = std::make_unique<TTorvanADOCatalogDef>(DatabaseFilePath(folder));
    // A reference into the heap-held catalog; it stays valid when the unique_ptr is returned and
    // moved.
    TTorvanADOTableDefList& t = catalog->Tables;

    // Each chained call appends one column, so the column order of a table is the order of the
    // calls.
    TableBuilder(t.Add(QStringLiteral("ADRES")))
        .id()
        .text("KRAJ", 100)
        .text("WOJEWODZTWO", 100)
        .text("POWIAT", 100)
        .text("GMINA", 100)
        .text("ULICA", 150)
        .text("NRDOMU", 25)
        .text("NRLOKALU", 25)
        .text("MIEJSCOWOSC", 100)
        .text("KODPOCZTOWY", 100)
        .text("POCZTA", 100)
        .memo("NOTATKA");

    // ID_ADRES is a not-null reference to ADRES. The CZY_ integer flags default to 0 or -1 as
    // given.
    TableBuilder(t.Add(QStringLiteral("PODATNIK")))
        .id()
        .text("NAZWA", 255)
        .text("NAZWISKO", 150)
        .text("IMIE1", 150)
        .text("IMIE2", 150)
        .text("IMIE_OJCA", 150)
        .text("IMIE_MATKI", 150)
        .text("MIEJSCE_UR", 100)
        .text("NIP", 13)
        .text("PESEL", 11)
        .text("PESEL_NIP", 14)
        .text("REGON", 20)
        .date("DATA_UR")
        .text("URZAD_SK", 100)
        .text("RACHUNEK", 26)
        .text("TELEFON", 50)
        .text("EMAIL", 50)
        .foreign("ID_ADRES", "ADRES", NotNull)
        .memo("NOTATKA")
        .integer("ID_PRAC")
        .integer("CZY_REZYDENT", true, 0)
        .text("REZYDENT_IDENT", 100)
        .text("REZYDENT_RODZAJ", 50)
        .text("REZYDENT_KRAJ", 100)
        .integer("CZY_RACHUNEK", true, -1)
        .integer("CZY_TELEFON_EMAIL", true, -1);

    TableBuilder(t.Add(QStringLiteral("PRACODAWCA")))
        .id()
        .text("PESEL_NIP", 14)
        .integer("CZY_OS_FIZ", true, 0)
        .text("NAZWA", 255)
        .text("NAZWISKO", 150)
        .text("IMIE1", 150)
        .date("DATA_UR")
        .text("REGON", 20)
        .text("URZAD_SK", 100)
        .foreign("ID_ADRES", "ADRES", NotNull);

    // ID_PODATNIK is declared as a plain not-null integer without a foreign-key mark, while
    // ID_MALZONEK is a nullable reference to PODATNIK.
    TableBuilder(t.Add(QStringLiteral("DEKLARACJA")))
        .id()
        .integer("ID_PODATNIK", NotNull)
        .foreign("ID_MALZONEK", "PODATNIK", true)
        .text("NAZWA", 150, NotNull)
        .integer("METODA", NotNull)
        .memo("DANE")
        .memo("NOTATKA");

    // Dates here are text of 20 characters, not date columns. The two smallint marks are not null
    // with default 0, and the columns listed in the index statements above must keep these names.
    TableBuilder(t.Add(QStringLiteral("E_DEKLARACJA")))
        .id()
        .text("IMIE1", 150)
        .text("NAZWISKO", 150)
        .text("DATA_UR", 20)
        .text("PESEL", 11)
        .text("PESEL_NIP", 14)
        .text("DEKL_GL", 7)
        .text("DATA", 20)
        .text("US", 150)
        .text("NR_REF", 32)
        .text("DATA_WYS", 20)
        .text("NAZWA_POD", 150)
        .text("SKROT_DOK", 150)
        .text("SKROT_ZL_DOK", 150)
        .text("NAZWA_STRU", 150)
        .text("DATA_WPLYWU", 150)
        .text("STEMPEL_CZASU", 150)
        .text("NIP1", 10)
        .text("NIP2", 10)
        .integer("PRZYJETO", NotNull, 0)
        .text("KOD_URZEDU", 150)
        .memo("TRESC_PODPISANA")
        .memo("DANE_AUT")
        .memo("DANE")
        .integer("CZY_TESTOWY", true, 0)
        .smallint("CZY_KOREKTA", NotNull, 0)
        .text("NR_REF_UPO", 32)
        .memo("DANE_ZAL")
        .text("WYBRANY_KRS", 10)
        .dbl("KWOTA_1PROC", NotNull)
        .integer("ID_PODATNIKA_DB", true, -1)
        .text("KOD_BLEDU", 20)
        .text("PRAC_NIP", 14)
        .text("PRAC_NAZWA", 100)
        .smallint("CZY_ZAZNACZONO", NotNull, 0)
        .dbl("KWOTA_AUT", NotNull);

    TableBuilder(t.Add(QStringLiteral("SLOW_US")))
        .id()
        .text("NAZWA", 150, NotNull)
        .smallint("ODSUN", NotNull, 0)
        .text("PELNA_NAZ1", 150)
        .text("PELNA_NAZ2", 150)
        .text("KOD_POCZT", 6)
        .text("MIASTO", 150)
        .text("ADRES", 200)
        .text("BANK", 255)
        .text("K1", 36)
        .text("K2", 36)
        .text("K3", 36)
        .text("K4", 36)
        .text("K5", 36)
        .text("NACZELNIK", 150, NotNull)
        .text("EDEKL_NAZWA", 100, NotNull)
        .text("EDEKL_NUMER", 15, NotNull);

    TableBuilder(t.Add(QStringLiteral("SLOW_OPP")))
        .id()
        .text("NAZWA", 255)
        .text("KRS", 12)
        .text("ADRES", 60)
        .text("KOD_POCZT", 6)
        .text("WOJEWODZTWO", 100)
        .text("POWIAT", 100)
        .text("GMINA", 100)
        .text("MIASTO", 30)
        .text("RACHUNEK", 26);

    TableBuilder(t.Add(QStringLiteral("SLOW_KRAJE"))).id().text("NAZWA", 50).text("SKROT", 2);

    TableBuilder(t.Add(QStringLiteral("SLOW_KODYEKD"))).id().text("NAZWA", 250).text("KOD", 10);

    {
        // KONFIGURACJA has no ID column. Its key is the text column KLUCZ, made by hand as a
        // not-null primary key because id() only makes an integer ID; the builder then appends the
        // value columns after it.
        TTorvanADOTableDef* settings = t.Add(QStringLiteral("KONFIGURACJA"));
        TTorvanADOColumnDef* key = settings->Columns.Add(QStringLiteral("KLUCZ"), ColumnType::Text);
        key->Size = 255;
        key->Nullable = false;
        key->PrimaryKey = true;
        TableBuilder(settings).text("WARTOSC", 255).memo("WARTOSC_MEMO");
    }

    TableBuilder(t.Add(QStringLiteral("SLOW_NACZUS"))).id().text("NAZWA", 100).text("KOD", 4);

    TableBuilder(t.Add(QStringLiteral("SLOW_DZIAROL"))).id().text("NAZWA", 100).text("NUMER", 4).text("JEDNOSTKA", 20);

    TableBuilder(t.Add(QStringLiteral("SLOW_KODYPOCZT")))
        .id()
        .text("PNA", 10)
        .text("MIEJSCOWOSC", 50)
        .text("ULICA", 100)
        .text("NUMERY", 150)
        .text("GMINA", 30)
        .text("POWIAT", 30)
        .text("WOJEWODZTWO", 30);

    return catalog;
}
