#pragma once
// The vertical layout group is declared with its horizontal twin (they share one implementation).

#include "engine/ui/HorizontalLayoutGroup.h"
