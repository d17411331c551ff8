// The short number text: cut, never rounded, with integer arithmetic.

#include "GameAssets/Scripts/Common/IntegerFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One row: the number and its text. A suffix is written in short form, such as "1.5|B", and
// expanded by the test.
struct ShortCase {
    int value;
    const char* text;
};

// The suffixes carry their size tag, so the comparison covers the markup as well as the digits.
const std::string K = "<size=85%>K</size>";
const std::string M = "<size=85%>M</size>";
const std::string B = "<size=85%>B</size>";

}  // namespace

class FormatToShort : public ::testing::TestWithParam<ShortCase> {};

// Three digits are kept at most: 1234 gives 1.23, 12345 gives 12.3 and 123456 gives 123. Zeros
// left at the end are then dropped, so 1009 is cut to 1.00 and shown as 1.
TEST_P(FormatToShort, CutsToTwoOneOrNoDecimalsAndDropsTrailingZeros) {
    const ShortCase row = GetParam();
    std::string expected = row.text;
    // Rows write the suffix as one letter after a '|'.
    if (const auto bar = expected.find('|'); bar != std::string::npos) {
        // A row with a '|' must have a letter after it; a letter other than K or M is taken as B.
        const char letter = expected[bar + 1];
        expected = expected.substr(0, bar) + (letter == 'K' ? K : letter == 'M' ? M : B);
    }
    EXPECT_EQ(Morvent::IntegerFormatter::FormatToShort(row.value), expected) << row.value;
}

// Values below 1000, negatives included, stay plain, which also keeps INT_MIN from being negated.
// 4350 guards the integer arithmetic: in double, 4.35 * 100 falls just below 435, and a cut would
// show 4.34.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatToShort,
    ::testing::Values(ShortCase{0, "0"}, ShortCase{7, "7"}, ShortCase{999, "999"}, ShortCase{-1500, "-1500"},
                      ShortCase{INT_MIN, "-2147483648"}, ShortCase{1000, "1|K"}, ShortCase{1001, "1|K"},
                      ShortCase{1009, "1|K"}, ShortCase{1010, "1.01|K"}, ShortCase{1050, "1.05|K"},
                      ShortCase{1100, "1.1|K"}, ShortCase{1150, "1.15|K"}, ShortCase{1234, "1.23|K"},
                      ShortCase{4350, "4.35|K"}, ShortCase{4359, "4.35|K"}, ShortCase{9999, "9.99|K"},
                      ShortCase{10000, "10|K"}, ShortCase{12345, "12.3|K"}, ShortCase{99999, "99.9|K"},
                      ShortCase{100000, "100|K"}, ShortCase{123456, "123|K"}, ShortCase{999999, "999|K"},
                      ShortCase{1000000, "1|M"}, ShortCase{2290000, "2.29|M"}, ShortCase{15500000, "15.5|M"},
                      ShortCase{999999999, "999|M"}, ShortCase{1000000000, "1|B"},
                      ShortCase{1500000000, "1.5|B"}, ShortCase{INT_MAX, "2.14|B"}));
