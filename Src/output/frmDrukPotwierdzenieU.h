#pragma once
// The print window of an official receipt or of the gateway's status
// message: paper kind, print quality, paper size, orientation and the
// binding margin; the margins per form page, the print date, the greys, the
// own comment and the declaration print's extra options do not apply to a
// receipt and are hidden.
#include "wzDruk_U.h"

class TfrmDrukPotwierdzenie : public TwzDruk {
    Q_OBJECT
public:
    explicit TfrmDrukPotwierdzenie(TProgramServices& services, QWidget* parent = nullptr);
};
