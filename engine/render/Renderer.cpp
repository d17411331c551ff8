#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::MeshRenderer)
ENGINE_COMPONENT(Engine::SkinnedMeshRenderer)

namespace Engine {

void Renderer::OnEnable() {
    RenderSystem::Get().RendererList().Add(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->RendererList().Remove(this);
}

std::shared_ptr<Material> Renderer::SharedMaterial(int index) const {
    return index >= 0 && index < MaterialCount() ? slots[static_cast<size_t>(index)].material : nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots.size());
    for (const Slot& s : slots) out.push_back(s.material);
    return out;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int index) {
    if (index < 0) return;
    if (index >= MaterialCount()) slots.resize(static_cast<size_t>(index) + 1);
    Slot& slot = slots[static_cast<size_t>(index)];
    slot.material = std::move(material);
    slot.own = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Blocks stay with their slot index; materials and own instances are replaced.
    slots.resize(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        slots[i].material = std::move(materials[i]);
        slots[i].own = false;
    }
}

std::shared_ptr<Material> Renderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    Slot& slot = slots[static_cast<size_t>(index)];
    if (!slot.material) return nullptr;
    if (!slot.own) {
        slot.material = slot.material->Copy();
        slot.own = true;
    }
    return slot.material;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots.size());
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterial(i));
    return out;
}

bool Renderer::HasOwnMaterial(int index) const {
    return index >= 0 && index < MaterialCount() && slots[static_cast<size_t>(index)].own;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    sharedBlock = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0 || materialIndex >= MaterialCount()) return;
    slots[static_cast<size_t>(materialIndex)].block = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    const MaterialPropertyBlock* block = SlotBlock(materialIndex);
    out = block ? *block : MaterialPropertyBlock{};
}

bool Renderer::HasPropertyBlock() const {
    if (!sharedBlock.IsEmpty()) return true;
    for (const Slot& s : slots) {
        if (!s.block.IsEmpty()) return true;
    }
    return false;
}

const MaterialPropertyBlock* Renderer::SlotBlock(int index) const {
    return index >= 0 && index < MaterialCount() ? &slots[static_cast<size_t>(index)].block : nullptr;
}

Color Renderer::ResolvedColor(int materialIndex, std::string_view property) const {
    if (const MaterialPropertyBlock* b = SlotBlock(materialIndex); b && b->HasColor(property)) {
        return b->GetColor(property);
    }
    if (sharedBlock.HasColor(property)) return sharedBlock.GetColor(property);
    const std::shared_ptr<Material> m = SharedMaterial(materialIndex);
    return m ? m->GetColor(property) : Color::Black();
}

float Renderer::ResolvedFloat(int materialIndex, std::string_view property) const {
    if (const MaterialPropertyBlock* b = SlotBlock(materialIndex); b && b->HasFloat(property)) {
        return b->GetFloat(property);
    }
    if (sharedBlock.HasFloat(property)) return sharedBlock.GetFloat(property);
    const std::shared_ptr<Material> m = SharedMaterial(materialIndex);
    return m ? m->GetFloat(property) : 0.0f;
}

std::shared_ptr<Texture> Renderer::ResolvedTexture(int materialIndex, std::string_view property) const {
    if (const MaterialPropertyBlock* b = SlotBlock(materialIndex); b && b->HasTexture(property)) {
        return b->GetTexture(property);
    }
    if (sharedBlock.HasTexture(property)) return sharedBlock.GetTexture(property);
    const std::shared_ptr<Material> m = SharedMaterial(materialIndex);
    return m ? m->GetTexture(property) : nullptr;
}

}  // namespace Engine
