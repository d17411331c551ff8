#pragma once
// The short text of a whole number for prices, rewards, balances and scores: values from 1,000 on are
// divided into thousands (K), millions (M) or billions (B) and cut, never rounded, to two decimals below
// 10, one below 100 and none from 100 on, written without trailing zeros and with a '.' as separator.
// The suffix is rich-text markup showing the letter at 85 % size.
//
//   999 -> "999", 1150 -> "1.15<size=85%>K</size>", 999999 -> "999<size=85%>K</size>",
//   1500000000 -> "1.5<size=85%>B</size>", -1500 -> "-1500"

#include <string>

namespace Morvent {

class IntegerFormatter {
public:
    IntegerFormatter() = delete;

    static std::string FormatToShort(int value);
};

}  // namespace Morvent
