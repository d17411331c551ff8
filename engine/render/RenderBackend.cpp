/*
 * Keeps one drawing backend for the whole process in a function-local static, so a reference from
 * Backend() is good until the next install destroys that object.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/RenderNull.h"

namespace Engine::Render {

namespace {

std::unique_ptr<RenderBackend>& Installed() {
    static std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    return backend;
}

}  // namespace

RenderBackend& Backend() {
    return *Installed();
}

void InstallBackend(std::unique_ptr<RenderBackend> backend) {
    // Null becomes a fresh null backend, so Backend() can dereference without a check.
    Installed() = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

NullRenderBackend* NullBackend() {
    return dynamic_cast<NullRenderBackend*>(Installed().get());
}

}  // namespace Engine::Render
