/*
 * Runs the audio update of a world over two lists of handles, one for sources and one for
 * listeners. A source enters through Track when it starts a voice and leaves in the sweep that
 * ends AfterLateFrame, once it has no voice left. Listeners come and go as they are enabled and
 * disabled, and their order decides which one hears. Handles are tested for null before use, since
 * a component may be gone by the time of the update.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

template <class F>
F* EnabledOn(const SceneObject* object) {
    F* filter = object->GetComponent<F>();
    return filter && filter->IsActiveAndEnabled() ? filter : nullptr;
}

}  // namespace

AudioSystem* AudioSystem::Find() {
    World* world = World::Current();
    return world ? world->FindSystem<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Get() {
    return World::Get().GetSystem<AudioSystem>();
}

void AudioSystem::Track(AudioSource* source) {
    // A source may be listed only once: a second Update in the same frame would see no movement
    // and overwrite the velocity just sent with zero.
    for (const Ref<AudioSource>& r : sources) {
        if (r.Get() == source) return;
    }
    sources.emplace_back(source);
}

void AudioSystem::ListenerEnabled(AudioListener* listener) {
    // Removing the listener first moves it to the end of the list, where Hearing looks first, and
    // avoids a duplicate.
    ListenerDisabled(listener);
    listeners.emplace_back(listener);
}

void AudioSystem::ListenerDisabled(AudioListener* listener) {
    std::erase_if(listeners,
                  [listener](const Ref<AudioListener>& r) { return r.IsEmpty() || r.Get() == listener; });
}

AudioListener* AudioSystem::Hearing() const {
    // Searches from the back, so when B was enabled after A, B hears, and A takes over again once
    // B is disabled.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        AudioListener* l = it->Get();
        if (l && l->IsActiveAndEnabled()) return l;
    }
    return nullptr;
}

// Starts from the neutral values and replaces those whose filter is enabled on the hearing
// listener's own object; filters on other objects have no effect.
ListenerFilters AudioSystem::CurrentFilters() const {
    ListenerFilters filters;
    const AudioListener* listener = Hearing();
    if (!listener) return filters;
    const SceneObject* object = listener->Owner();
    if (const AudioLowPassFilter* f = EnabledOn<AudioLowPassFilter>(object))
        filters.lowPassCutoff = f->CutoffFrequency();
    if (const AudioHighPassFilter* f = EnabledOn<AudioHighPassFilter>(object)) {
        filters.highPassCutoff = f->CutoffFrequency();
    }
    if (const AudioReverbFilter* f = EnabledOn<AudioReverbFilter>(object)) filters.reverb = f->ReverbPreset();
    return filters;
}

std::vector<AudioSource*> AudioSystem::PlayingSources() const {
    std::vector<AudioSource*> out;
    for (const Ref<AudioSource>& r : sources) {
        AudioSource* s = r.Get();
        if (s && (s->main || !s->oneShots.empty())) out.push_back(s);
    }
    return out;
}

void AudioSystem::AfterLateFrame(float unscaledDelta) {
    AudioBackend& backend = Audio::Backend();
    const double now = World::Get().GetClock().unscaledTime;
    if (backendGeneration != Audio::Generation()) {
        // A new backend starts with neutral filters.
        backendGeneration = Audio::Generation();
        sentFilters = ListenerFilters();
    }

    AudioListener* listener = Hearing();
    ListenerPose pose;
    if (listener) {
        const Transform* t = listener->GetTransform();
        pose.present = true;
        pose.position = t->Position();
        pose.rotation = t->Rotation();
        // Velocity needs the same listener as last time; otherwise the gap between two listeners
        // would pass for very fast movement.
        if (lastListener.Get() == listener && unscaledDelta > 0) {
            pose.velocity = (pose.position - lastListenerPosition) / unscaledDelta;
        }
        lastListenerPosition = pose.position;
    }
    // Stored even when null, so a listener that returns after a gap starts without velocity.
    lastListener = listener;
    backend.SetListener(pose);

    const ListenerFilters filters = CurrentFilters();
    if (!(filters == sentFilters)) {
        backend.SetFilters(filters, now);
        sentFilters = filters;
    }

    // A source started by another source's update joins at the next one.
    const std::vector<Ref<AudioSource>> current = sources;
    // Walks a copy because an update that starts a sound reaches Track, which may grow `sources`
    // and move its storage.
    for (const Ref<AudioSource>& r : current) {
        if (AudioSource* s = r.Get()) s->Update(backend, now, unscaledDelta);
    }
    // Swept after the updates, which may have ended the last voice. Paused sources still hold
    // their voices and stay listed.
    std::erase_if(sources, [](const Ref<AudioSource>& r) {
        const AudioSource* s = r.Get();
        return !s || (!s->main && s->oneShots.empty());
    });
    backend.EndUpdate();
}

}  // namespace Engine
