/*
 * Registers the jump button as an engine component; its handlers are in the header.
 */
#include "MobileInput/Scripts/JumpButton.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::JumpButton)
