/*
 * Registers every plain and ZUS cell class with the engine under its own class name, pairing the
 * name with a factory that makes a new instance. The std::call_once guard makes repeated or
 * concurrent calls run the registrations exactly once.
 */
#include "QvrRegister.h"

#include "QvrCell.h"
#include "QvrZUSCell.h"

#include <mutex>

void RegisterQvrClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        frxRegisterClass("TQvrCellString", [] { return new TQvrCellString; });
        frxRegisterClass("TQvrCellDate", [] { return new TQvrCellDate; });
        frxRegisterClass("TQvrCellFloat", [] { return new TQvrCellFloat; });
        frxRegisterClass("TQvrCellMoney", [] { return new TQvrCellMoney; });
        frxRegisterClass("TQvrCellInteger", [] { return new TQvrCellInteger; });
        frxRegisterClass("TQvrCheckBox", [] { return new TQvrCheckBox; });
        frxRegisterClass("TQvrFooterCell", [] { return new TQvrFooterCell; });
        frxRegisterClass("TQvrZUSCellString", [] { return new TQvrZUSCellString; });
        frxRegisterClass("TQvrZUSCellDate", [] { return new TQvrZUSCellDate; });
        frxRegisterClass("TQvrZUSCellFloat", [] { return new TQvrZUSCellFloat; });
        frxRegisterClass("TQvrZUSCellMoney", [] { return new TQvrZUSCellMoney; });
        frxRegisterClass("TQvrZUSCellInteger", [] { return new TQvrZUSCellInteger; });
    });
}
