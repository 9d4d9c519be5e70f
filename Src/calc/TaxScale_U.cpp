#include "TaxScale_U.h"

#include <cmath>

namespace {
constexpr std::int64_t kPowers[10] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 };

// Slopes of the reducing amount: 1188 falls to 556.02 between 6600 and 11000,
// and 556.02 falls to 0 between 85528 and 127000.
constexpr double kLowSlopeDrop = 631.98;
constexpr double kLowSlopeWidth = 4400;
constexpr double kHighSlopeDrop = 556.02;
constexpr double kHighSlopeWidth = 41472;

double ReducingAmount(double x)
{
    using namespace TaxConstants;
    if (x <= ReducingLimit1)
        return ReducingAmountMax;
    if (x <= ReducingLimit2)
        return ReducingAmountMax - RoundTo(2, (x - ReducingLimit1) * kLowSlopeDrop / kLowSlopeWidth);
    if (x <= ReducingLimit3)
        return ReducingAmountMiddle;
    if (x <= ReducingLimit4)
        return ReducingAmountMiddle - RoundTo(2, (x - ReducingLimit3) * kHighSlopeDrop / kHighSlopeWidth);
    return 0;
}
} // namespace

double RoundTo(int decimals, double value)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    if (!std::isfinite(value))
        return value;
    const std::int64_t power = kPowers[decimals];
    long double a = static_cast<long double>(value) * power;
    a += value > 0 ? 0.5000000001L : -0.5000000001L;
    // The biased product is held as a double before it is cut, as the amounts
    // on the forms always were; this decides the last-bit cases.
    const double stored = static_cast<double>(a);
    // Amounts beyond the 64-bit range cannot carry decimals anyway.
    if (std::fabs(stored) >= 9.2e18)
        return value;
    return static_cast<double>(static_cast<std::int64_t>(stored)) / static_cast<double>(power);
}

double TaxByScale(double income)
{
    using namespace TaxConstants;
    const double x = RoundTo(0, income);
    const double reducing = ReducingAmount(x);
    const double atThreshold = ScaleThreshold * ScaleRateLow - reducing;
    // Above the top of the scale the second bracket simply goes on: a larger
    // income must never owe less.
    const double tax = x <= ScaleThreshold ? x * ScaleRateLow - reducing
                                           : (x - ScaleThreshold) * ScaleRateHigh + atThreshold;
    return tax < 0 ? 0 : tax;
}

double TaxByEffectiveRate(bool joint, double incomeA, double incomeB, double base)
{
    double total = incomeA + incomeB;
    if (joint)
        total /= 2;
    if (!(total > 0))
        return 0;
    const double rate = RoundTo(2, TaxByScale(total) / total * 100);
    const double result = base * rate * 0.01;
    return joint ? 2 * result : result;
}

double ProportionalShare(double amount, double part, double whole)
{
    return whole > 0 ? amount * part / whole : 0;
}

double FlatTax19(double value)
{
    const double tax = value * TaxConstants::FlatTaxRate;
    return tax < 0 ? 0 : tax;
}
