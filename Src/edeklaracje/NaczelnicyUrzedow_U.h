#pragma once
// The heads of the tax offices and their codes, as the program carries them:
// the rows of the heads-of-offices dictionary ("INITSYSTEMNACZELNICY"), in its
// order. The table does not follow edits of the dictionary in the database.
#include <QString>
#include <vector>

struct TNaczelnikUrzedu {
    QString Name; // "NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"
    QString Code; // "0202"
};

// The table, read once from the carried dictionary; empty when the program
// carries none.
const std::vector<TNaczelnikUrzedu>& OfficeHeadTable();

// The code of the head named (in any letter case, blanks around), " - " and
// the name in capitals: "0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU". A
// name the table does not hold gives " - " and the name.
QString OfficeHeadNameToCode(const QString& name);
