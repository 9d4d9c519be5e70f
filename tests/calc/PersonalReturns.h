#pragma once
// The returns one person files alone (PIT-36L, PIT-38, PIT-39) in a set of
// the program's calculations, added through the set's form list.
#include "CalcSet.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

#include <memory>

namespace zen::test {

// Adds the person's return of that kind, loaded as the form editor loads it.
inline TQvrReport& AddReturn(CalcSet& set, TFormKind kind, std::uint8_t person = 1)
{
    const int index = set.store.Forms().AddForm(kind, person, nullptr);
    EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
    TQvrReport& form = *set.store.Forms().GetForm(index);
    form.LoadData();
    return form;
}

inline TQvrReport& AddAnnexTo(CalcSet& set, const TQvrReport& main, TFormKind kind, std::uint8_t person,
                              int number = 0)
{
    const int mainIndex = set.store.Forms().IndexOfForm(TFormKind(main.Tag), main.Person);
    const int index = set.store.Forms().AddAnnex(mainIndex, kind, person, nullptr, number);
    EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
    return *main.Annexes()->GetItem(index);
}

// The print window's copy of a form, which takes over its print event.
inline std::unique_ptr<TQvrReport> PrintCopy(TQvrReport& form)
{
    auto copy = std::make_unique<TQvrReport>();
    copy->Host = form.ReportHost();
    copy->Tag = form.Tag;
    copy->Person = form.Person;
    copy->ReportName = form.ReportName;
    copy->SetScript(form.SaveScript());
    copy->OnPrint = form.OnPrint;
    return copy;
}

inline double Value(TQvrReport& form, const QString& cell) { return form.FindCell(cell)->GetValueAsFloat(); }
inline double Entered(TQvrReport& form, const QString& cell) { return form.FindCell(cell)->GetRealAsFloat(); }
inline QString Text(TQvrReport& form, const QString& cell) { return form.FindCell(cell)->GetValueAsString(); }
inline bool Ticked(TQvrReport& form, const QString& cell) { return form.FindCell(cell)->GetValueAsBoolean(); }

} // namespace zen::test
