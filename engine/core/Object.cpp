/*
 * Gives each object an id and a life record that can outlive it, so references notice its removal.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
uint64_t nextInstanceId = 1;
}

EngineObject::EngineObject() : life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) {
    life->object = this;
}

EngineObject::~EngineObject() {
    life->object = nullptr;
    life->marked = true;
}

}  // namespace Engine
