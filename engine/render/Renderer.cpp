/*
 * Keeps per-slot state in three lists: materials, own-instance flags and property blocks. Only the
 * material list defines how many slots exist; the other two grow on demand and can differ from it
 * in length, so reads go through bounds-checked helpers. GetMaterial swaps a shared material for a
 * private copy and flags the slot, while the setters clear that flag. The Resolved methods layer
 * the blocks over whatever material the slot then holds.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::MeshRenderer)
ENGINE_COMPONENT(Engine::SkinnedMeshRenderer)

namespace Engine {

void Renderer::OnEnable() {
    RenderSystem::Get().RendererList().Add(this);
}

void Renderer::OnDisable() {
    // Find rather than Get: disabling must not create a render system, and there may be no running
    // world left to ask.
    if (RenderSystem* system = RenderSystem::Find()) system->RendererList().Remove(this);
}

std::shared_ptr<Material> Renderer::SharedMaterial(int index) const {
    return index >= 0 && index < MaterialCount() ? materials[static_cast<size_t>(index)] : nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
    return materials;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int index) {
    VisualChanges::Note();
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    // Growing leaves the skipped slots empty: setting index 2 on a renderer with one material
    // gives three slots, with slot 1 null.
    if (i >= materials.size()) materials.resize(i + 1);
    materials[i] = std::move(material);
    // Without this, GetMaterial would take the new shared material for a private copy and hand it
    // out for writing, changing it for every other user. A flag list too short to reach the slot
    // already means "not own".
    if (i < own.size()) own[i] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    VisualChanges::Note();
    // Blocks stay with their slot index; materials and own instances are replaced.
    materials = std::move(value);
    own.clear();
}

std::shared_ptr<Material> Renderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    const auto i = static_cast<size_t>(index);
    if (!materials[i]) return nullptr;
    if (!IsOwn(i)) {
        // Other holders of the shared material keep the original, as only this slot's pointer is
        // replaced. The flag set below makes later calls return this same copy instead of copying
        // again.
        materials[i] = materials[i]->Copy();
        if (own.size() <= i) own.resize(i + 1, false);
        own[i] = true;
    }
    return materials[i];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(materials.size());
    // Empty slots add nullptr, so positions in the result match slot indices.
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterial(i));
    return out;
}

bool Renderer::HasOwnMaterial(int index) const {
    return index >= 0 && index < MaterialCount() && IsOwn(static_cast<size_t>(index));
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    VisualChanges::Note();
    sharedBlock = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    VisualChanges::Note();
    if (materialIndex < 0 || materialIndex >= MaterialCount()) return;
    const auto i = static_cast<size_t>(materialIndex);
    // Slots passed over by the resize get default blocks, the same value GetPropertyBlock reports
    // for a slot without one.
    if (slotBlocks.size() <= i) slotBlocks.resize(i + 1);
    slotBlocks[i] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    const MaterialPropertyBlock* block = SlotBlock(materialIndex);
    // Always overwrites the caller's block, so values left from an earlier query do not survive.
    out = block ? *block : MaterialPropertyBlock{};
}

bool Renderer::HasPropertyBlock() const {
    if (!sharedBlock.IsEmpty()) return true;
    for (const MaterialPropertyBlock& b : slotBlocks) {
        // Setting an empty block clears an override without shrinking the list, so an entry alone
        // proves nothing and its content is tested.
        if (!b.IsEmpty()) return true;
    }
    return false;
}

const MaterialPropertyBlock* Renderer::SlotBlock(int index) const {
    // Both limits matter. After SetSharedMaterials shrinks four slots to two, a block for slot 3
    // is still stored but not returned until the slot exists again. The pointer refers into the
    // list, so it must not be kept across a call that may grow it.
    return index >= 0 && index < MaterialCount() && static_cast<size_t>(index) < slotBlocks.size()
               ? &slotBlocks[static_cast<size_t>(index)]
               : nullptr;
}

// The fallback works per property: a slot block that sets one colour hides only that colour, and
// other names fall through to the renderer-wide block and then the material. The renderer-wide
// block applies even when the slot is missing or empty; black is returned only when no layer can
// answer.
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
