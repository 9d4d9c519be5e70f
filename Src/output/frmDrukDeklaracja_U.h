#pragma once
// The print window of declaration forms ("Wydruk deklaracji"): paper kind,
// print quality and margins per form page are offered; paper size and
// orientation keep their stored values. The form's heading stays on the
// printout in every print quality. The margins typed are stored after every
// print and preview.
#include "wzDruk_U.h"

class TfrmDrukDeklaracja : public TwzDruk {
    Q_OBJECT
public:
    explicit TfrmDrukDeklaracja(TProgramServices& services, QWidget* parent = nullptr);

protected:
    void AfterReportHook(TQvrReport& report) override;
};
