#pragma once
// A spin box of an amount that writes and reads its number as the program's
// other amount fields do ("42 764,00": a no-break space between thousands, a
// comma before the decimals), whatever the locale. The wizard's result
// fields and the signing window's amount use it.
#include <QDoubleSpinBox>

class TAmountSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TAmountSpinBox(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
