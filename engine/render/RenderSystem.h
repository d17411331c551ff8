#pragma once
// The render model of one world: the cameras, renderers, lights, particle systems, trails and lines that are
// enabled on active objects, each list in enabling order. It advances particle systems (step 7, game time)
// and trails (step 8, after the late-frame calls moved things), and at step 9 hands every drawing camera to
// the installed backend in depth order. Components register themselves when enabled; the system exists from
// the first registration on.

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

class Camera;
class Light;
class LineRenderer;
class Outline;
class ParticleSystem;
class Renderer;
class TrailRenderer;

// Components of one kind in the order they were enabled. Entries whose component is gone or marked for
// destruction are skipped by Items().
template <class T>
class EnabledList {
public:
    void Add(T* item) {
        Remove(item);
        entries.emplace_back(item);
    }
    void Remove(const T* item) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [item](const Ref<T>& r) { return r.Get() == item || r.IsEmpty(); }),
                      entries.end());
    }
    std::vector<T*> Items() const {
        std::vector<T*> out;
        CollectItems(out);
        return out;
    }
    // Items() into `out` (cleared first), reusing its storage: for lists walked every frame.
    void CollectItems(std::vector<T*>& out) const {
        out.clear();
        ForEach([&out](T* t) { out.push_back(t); });
    }
    // Calls fn for every item Items() holds, in the same order, without making a list. fn must not enable
    // or disable components of this kind (the list would change under the walk).
    template <class F>
    void ForEach(F&& fn) const {
        for (const Ref<T>& r : entries) {
            if (T* t = Live(r)) fn(t);
        }
    }
    // The last item of Items() for which pred holds, or nullptr.
    template <class P>
    T* LastWhere(P&& pred) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            T* t = Live(*it);
            if (t && pred(t)) return t;
        }
        return nullptr;
    }
    void Compact() {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const Ref<T>& r) { return r.IsEmpty(); }),
            entries.end());
    }

private:
    static T* Live(const Ref<T>& r) {
        T* t = r.Get();
        return t && !r.IsMarked() && !static_cast<const Component*>(t)->Owner()->IsMarked() ? t : nullptr;
    }

    std::vector<Ref<T>> entries;
};

class RenderSystem final : public WorldSystem {
public:
    // The running world's render system: Find() gives nullptr when none exists yet (or no world runs),
    // Get() creates it. Find() is cheap (the main camera is asked for many times a frame).
    static RenderSystem* Find();
    static RenderSystem& Get();

    // Before the UI's systems, so cameras draw first.
    int Order() const override { return -100; }
    void Animate(float delta, float unscaledDelta) override;
    void AfterLateFrame(float unscaledDelta) override;
    void Render() override;
    void ObjectsRemoved() override;

    EnabledList<Camera>& CameraList() { return cameras; }
    EnabledList<Renderer>& RendererList() { return renderers; }
    EnabledList<Light>& LightList() { return lights; }
    EnabledList<ParticleSystem>& ParticleList() { return particles; }
    EnabledList<TrailRenderer>& TrailList() { return trails; }
    EnabledList<LineRenderer>& LineList() { return lines; }
    EnabledList<Outline>& OutlineList() { return outlines; }

    // For backends: what is enabled on active objects, in enabling order.
    std::vector<Camera*> Cameras() const;
    std::vector<Renderer*> Renderers() const;
    std::vector<Light*> Lights() const;
    std::vector<ParticleSystem*> ParticleSystems() const;
    std::vector<TrailRenderer*> Trails() const;
    std::vector<LineRenderer*> Lines() const;
    std::vector<Outline*> Outlines() const;

    // Cameras in drawing order: ascending depth, ties in enabling order.
    std::vector<Camera*> DrawingCameras() const;
    // The enabled cameras on active objects without making a list (see EnabledList::ForEach).
    const EnabledList<Camera>& EnabledCameras() const { return cameras; }
    const EnabledList<Renderer>& EnabledRenderers() const { return renderers; }

private:
    EnabledList<Camera> cameras;
    // Reused from frame to frame so the per-frame walks allocate nothing once warm.
    std::vector<Camera*> drawingScratch;
    std::vector<ParticleSystem*> particleScratch;
    std::vector<TrailRenderer*> trailScratch;
    EnabledList<Renderer> renderers;
    EnabledList<Light> lights;
    EnabledList<ParticleSystem> particles;
    EnabledList<TrailRenderer> trails;
    EnabledList<LineRenderer> lines;
    EnabledList<Outline> outlines;
};

}  // namespace Engine
