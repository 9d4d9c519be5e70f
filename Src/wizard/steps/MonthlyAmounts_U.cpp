/*
 * Builds one frame per person, laid out as a grid. The grid holds a bold heading over both
 * columns, then one row per month with a caption and a float field, optionally grouped under
 * quarter headings. The fields are returned in month order, so index 0 is January. BlockOf goes
 * back from any of those fields to the frame, which is the fields' direct parent.
 */
#include "MonthlyAmounts_U.h"

#include "TorvanCombo.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace steps {

namespace {

// Indexed by month minus one.
const char* const MonthLabels[] = {"Styczeń:", "Luty:",     "Marzec:",   "Kwiecień:",    "Maj:",       "Czerwiec:",
                                   "Lipiec:",  "Sierpień:", "Wrzesień:", "Październik:", "Listopad:", "Grudzień:"};
const char* const Quarters[] = {"I kwartał", "II kwartał", "III kwartał", "IV kwartał"};

} // namespace

std::array<TTorvanComboFloat*, 12> MonthBlock(QWidget* parent, const QString& blockName, const QString& heading,
                                              const std::function<QString(int)>& fieldName, int decimals,
                                              bool quarters)
{
    auto* block = new QFrame(parent);
    block->setObjectName(blockName);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 2, 16, 2);
    grid->setVerticalSpacing(3);
    auto* title = new QLabel(heading, block);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    grid->addWidget(title, 0, 0, 1, 2);
    std::array<TTorvanComboFloat*, 12> fields{};
    int row = 1;
    for (int m = 1; m <= 12; ++m) {
        // With quarters, a heading row comes before months 1, 4, 7 and 10. For month 7, (7-1)%3 is
        // 0 and (7-1)/3 is 2, which gives "III kwartał". Each heading pushes the later months one
        // row down, so the block takes 16 rows after the title instead of 12.
        if (quarters && (m - 1) % 3 == 0)
            grid->addWidget(new QLabel(QString::fromUtf8(Quarters[(m - 1) / 3]), block), row++, 0, 1, 2);
        grid->addWidget(new QLabel(QString::fromUtf8(MonthLabels[m - 1]), block), row, 0);
        auto* combo = new TTorvanComboFloat(block);
        // fieldName gets the month number from 1 to 12, not the array index.
        combo->setObjectName(fieldName(m));
        combo->SetDecimalPlaces(decimals);
        combo->setFixedSize(140, 24);
        grid->addWidget(combo, row++, 1);
        fields[std::size_t(m - 1)] = combo;
    }
    grid->setColumnMinimumWidth(0, 100);
    // The parent must already have a layout; the block goes at its end.
    parent->layout()->addWidget(block);
    return fields;
}

// Returns nullptr when the field's parent is not a QFrame, for example a field made outside
// MonthBlock.
QFrame* BlockOf(TTorvanComboFloat* field) { return qobject_cast<QFrame*>(field->parentWidget()); }

} // namespace steps
