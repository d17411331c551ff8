#pragma once
// The analytics application key of this build: the build setting MORVENT_ANALYTICS_KEY (a CMake cache
// variable that starts from the environment variable of the same name), checked when the build is
// configured to be empty or a 36-character key (8-4-4-4-12 hexadecimal digits). Empty by default, which
// leaves analytics off. The key goes only to the analytics client's configuration; it is never logged,
// shown or stored.

#include <string_view>

namespace Tessil::Analytics::Helpers {

std::string_view BuildApplicationKey();

}  // namespace Tessil::Analytics::Helpers
