#pragma once
// The ZAP-3 registration update (variant 4) as an e-declaration document: a
// person's residence, contact data, correspondence address and bank account.
// It goes to the head of a tax office and is never a correction.
#include "EDeklaracjaOsoby_U.h"

class TZap_3_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
