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
        for (const Ref<T>& r : entries) {
            T* t = r.Get();
            if (t && !r.IsMarked() && !static_cast<const Component*>(t)->Owner()->IsMarked())
                out.push_back(t);
        }
        return out;
    }
    void Compact() {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const Ref<T>& r) { return r.IsEmpty(); }),
            entries.end());
    }

private:
    std::vector<Ref<T>> entries;
};

class RenderSystem final : public WorldSystem {
public:
    // The running world's render system: Find() gives nullptr when none exists yet (or no world runs),
    // Get() creates it.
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

private:
    EnabledList<Camera> cameras;
    EnabledList<Renderer> renderers;
    EnabledList<Light> lights;
    EnabledList<ParticleSystem> particles;
    EnabledList<TrailRenderer> trails;
    EnabledList<LineRenderer> lines;
    EnabledList<Outline> outlines;
};

}  // namespace Engine
