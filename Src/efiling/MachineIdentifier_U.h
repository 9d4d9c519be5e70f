#pragma once
// The installation identifier sent with usage notices: the identifier of the
// file system that holds the program folder as 16 upper-case hexadecimal
// digits, followed by the serial number of its disk in decimal form. Computed
// anew on every call; what cannot be read gives zeros or an empty serial.
#include <QChar>
#include <QString>

QString GetMachineIdentifier();

// The same for another folder, sysfs and udev database (for tests).
QString MachineIdentifierOf(const QString& folder, const QString& sysRoot, const QString& udevRoot);

// The text preceded by as many copies of fill as make it width characters wide.
QString AddCharLeft(const QString& text, QChar fill, int width);
