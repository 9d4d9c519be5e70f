#pragma once
// The tax scale of the tax year, rounding and the year's tax constants. Pure
// arithmetic on doubles shared by the calculation engines, the wizard steps
// and the checker; nothing here keeps state between calls.
#include <array>
#include <cstdint>

namespace TaxConstants {
constexpr double FlatTaxRate = 0.19;
constexpr double ScaleRateLow = 0.18;
constexpr double ScaleRateHigh = 0.32;
constexpr double ScaleThreshold = 85528;
constexpr double ScaleTop = 999999999;
constexpr double ReducingAmountMiddle = 556.02;
constexpr double ReducingAmountMax = 1188;
// Cap of the tax-free amounts declared on the PIT-8C cards of the wizard.
constexpr double TaxFreeAmountCap = 3800;
constexpr double ReducingLimit1 = 6600;
constexpr double ReducingLimit2 = 11000;
// Same value as ScaleThreshold, kept apart because it means something else.
constexpr double ReducingLimit3 = 85528;
constexpr double ReducingLimit4 = 127000;
constexpr std::int32_t TaxYear = 2017;
constexpr std::int32_t TaxYearShort = 17;
// Child relief for the first, second, third, and fourth and every further child.
constexpr std::array<double, 4> ChildReliefPerYear = { 1112.04, 1112.04, 2000.04, 2700 };
constexpr std::array<double, 4> ChildReliefPerMonth = { 92.67, 92.67, 166.67, 225 };
constexpr double HousingSavingsLimit = 11340;
constexpr double InternetDeductionCap = 760;
// Yearly employee costs: basic, increased, basic for several jobs, increased for several jobs.
constexpr std::array<double, 4> EmployeeCostLimits = { 1335, 1668.72, 2002.05, 2502.56 };
constexpr double ChildReliefIncomeLimit = 56000;
} // namespace TaxConstants

using TaxConstants::TaxYear;

// Rounds half away from zero to 0..9 decimals, with a tiny bias so that
// amounts such as 2.345 (stored a hair below) still round up.
double RoundTo(int decimals, double value);

// Tax by the progressive scale with the income-dependent reducing amount.
// The income is first rounded to whole zloty; the result is never negative
// and is not rounded.
double TaxByScale(double income);

// Tax on `base` at the effective rate of the scale for the income A + B (half
// of it when joint, the result then doubled). A total of 0 or less has no
// rate, and the result is 0.
double TaxByEffectiveRate(bool joint, double incomeA, double incomeB, double base);

// amount * part / whole, 0 when whole is not positive.
double ProportionalShare(double amount, double part, double whole);

// 19 % of the value, 0 for a negative value.
double FlatTax19(double value);
