#pragma once
// Marks a field that holds a time span for countdown display. No members, no effect on behaviour.

namespace Morvent {

struct TimeFormatAttribute {};

}  // namespace Morvent
