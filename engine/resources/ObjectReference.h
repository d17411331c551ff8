#pragma once
// Object references moved to core, where component registration includes them.
#include "engine/core/ObjectReference.h"
