#pragma once
// Draws a mesh with one material per sub-mesh slot. Base of the mesh renderer and the skinned mesh renderer,
// which share this API.
//
// Materials: a slot holds a shared material (usually a loaded asset, compared by identity) or the renderer's
// own instance. GetMaterial(i) is the write path: on first use it replaces the slot's shared material by a
// copy that only this renderer uses, and returns that copy from then on; SharedMaterial(i) then reads the
// copy too. Assigning a shared material drops the slot's own instance.
//
// Property blocks override material values for this renderer only, for every slot or for one slot, without
// changing any material. Resolved* read what a draw uses: the slot's block, then the renderer-wide block,
// then the material.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Renderer : public Component {
public:
    Renderer() { SkipFrameCalls(); }

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) {
        VisualChanges::Note();
        mesh = std::move(value);
    }

    // ---- materials ----
    int MaterialCount() const { return static_cast<int>(materials.size()); }
    // The slot's material (its own instance once one was made); nullptr for an empty or missing slot.
    std::shared_ptr<Material> SharedMaterial(int index = 0) const;
    std::vector<std::shared_ptr<Material>> SharedMaterials() const;
    // Sets slot `index` (the list grows to reach it), dropping its own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material, int index = 0);
    // Replaces every slot, dropping all own instances.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The slot's own instance, created on first call as a copy of its shared material. nullptr for an empty
    // or missing slot (nothing is created then).
    std::shared_ptr<Material> GetMaterial(int index = 0);
    // Own instances of every slot (created where missing).
    std::vector<std::shared_ptr<Material>> GetMaterials();
    bool HasOwnMaterial(int index) const;

    // ---- property blocks ----
    // A renderer-wide block, or one for slot `materialIndex` (ignored for an index without a slot). An empty
    // block removes that override.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Copies the block currently set (an empty block when none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = sharedBlock; }
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    bool HasPropertyBlock() const;

    Color ResolvedColor(int materialIndex, std::string_view property) const;
    float ResolvedFloat(int materialIndex, std::string_view property) const;
    std::shared_ptr<Texture> ResolvedTexture(int materialIndex, std::string_view property) const;

    bool CastsShadows() const { return castShadows; }
    void SetCastsShadows(bool value) {
        VisualChanges::Note();
        castShadows = value;
    }
    bool ReceivesShadows() const { return receiveShadows; }
    void SetReceivesShadows(bool value) {
        VisualChanges::Note();
        receiveShadows = value;
    }

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
        v("materials", materials);
        v("castShadows", castShadows);
        v("receiveShadows", receiveShadows);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const MaterialPropertyBlock* SlotBlock(int index) const;
    bool IsOwn(size_t index) const { return index < own.size() && own[index]; }

    // Authored.
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  // one per slot; own instances replace their slot's
    bool castShadows = true;
    bool receiveShadows = true;

    // Runtime, not saved. Indexed like `materials`; shorter lists mean "not own" and "no block".
    std::vector<bool> own;
    std::vector<MaterialPropertyBlock> slotBlocks;
    MaterialPropertyBlock sharedBlock;
};

// A static mesh.
class MeshRenderer final : public Renderer {};

// A mesh deformed by a skeleton; the animation module poses it. Same API as the mesh renderer.
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace Engine
