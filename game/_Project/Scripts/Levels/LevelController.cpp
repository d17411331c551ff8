#include "_Project/Scripts/Levels/LevelController.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Levels::LevelController)
