/*
 * Registers ReloadButton with the engine as a component type and adds no behaviour.
 */
#include "MobileInput/Scripts/ReloadButton.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::ReloadButton)
