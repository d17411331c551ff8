#pragma once
// Small stateless helpers shared by many features: random picks from a list (uniform and weighted), a
// for-each, vector component masks, the scale-appear and scale-disappear tweens, the scroll position that
// centres an item, and a haptic preset call.
// Random draws come from the engine's process-wide source (Engine::Random), so tests can script them.
//
// Weighted picks:
// - Float weights: S = the sum of all weights (entries beyond the list included), r = a draw in [0, S]
//   (both ends). Elements are walked in order with a running start a; an element of weight w > 0 is
//   returned when a <= r <= a + w, so a draw on a boundary goes to the earlier element, a zero weight is
//   never returned, and a draw of S returns the last element with a weight. Negative weights count as 0.
// - Integer weights: r = a draw in 1..S; element i is returned when b < r <= b + w(i), so exactly with
//   probability w(i) / S.
// - Nothing picked (an empty list, all weights 0): the empty value of T. A weight list shorter than the
//   list is a caller error: logged, and the empty value is returned without drawing.

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/input/Haptics.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
class ScrollView;
class Transform;
}  // namespace Engine

namespace Morvent {

class Extensions {
public:
    Extensions() = delete;

    // One element drawn uniformly; the empty value, without a draw, for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class T>
    static T GetRandom(const std::vector<T>& list, std::span<const float> weights) {
        if (!WeightsCover(list.size(), weights.size(), "float")) return T{};
        float sum = 0.0f;
        for (float w : weights) sum += w > 0.0f ? w : 0.0f;
        const float r = Engine::Random::Range(0.0f, sum);
        float start = 0.0f;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const float w = weights[i];
            if (!(w > 0.0f)) continue;
            if (start <= r && r <= start + w) return list[i];
            start += w;
        }
        return T{};
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list, const std::vector<float>& weights) {
        return GetRandom(list, std::span<const float>(weights));
    }

    template <class T>
    static T GetRandom(const std::vector<T>& list, std::span<const int> weights) {
        if (!WeightsCover(list.size(), weights.size(), "integer")) return T{};
        long long sum = 0;
        for (int w : weights) sum += w > 0 ? w : 0;
        if (sum <= 0) return T{};
        const int r = Engine::Random::Range(1, static_cast<int>(sum) + 1);
        long long before = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int w = weights[i];
            if (w <= 0) continue;
            if (before < r && r <= before + w) return list[i];
            before += w;
        }
        return T{};
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list, const std::vector<int>& weights) {
        return GetRandom(list, std::span<const int>(weights));
    }

    // Calls `callback` once per element, first to last; an empty callback makes it a no-op.
    template <class T>
    static void ForEach(const std::vector<T>& list,
                        const std::type_identity_t<std::function<void(const T&)>>& callback) {
        if (!callback) return;
        for (const T& element : list) callback(element);
    }

    // Plays a preset of the haptics package; the package's own switch decides whether it is felt.
    static void Play(Engine::HapticPreset preset);

    // Sets the target's local scale to zero at once, then grows it back to the scale it had over
    // `duration` seconds after `delay` seconds, on unscaled time (a pause does not stop it). At the end
    // the scale is exactly the starting scale, then `onComplete` runs. Returns the running tween; a null
    // target logs an error and gives an empty tween.
    static Engine::Tween ScaleAppear(Engine::Transform* target, float duration,
                                     std::function<void()> onComplete = {},
                                     Engine::Ease ease = Engine::Ease::OutBack, float delay = 0.0f);
    // Shrinks the target's local scale from its current value to zero over `duration` seconds after
    // `delay` seconds, on unscaled time. At the end the scale is the starting scale again when
    // `resetScaleOnComplete`, else zero; then `onComplete` runs.
    static Engine::Tween ScaleDisappear(Engine::Transform* target, float duration,
                                        bool resetScaleOnComplete = false,
                                        std::function<void()> onComplete = {}, float delay = 0.0f,
                                        Engine::Ease ease = Engine::Ease::InBack);

    // The vector with z, y or x set to 0.
    static Engine::Vector3 XY(Engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
    static Engine::Vector3 XZ(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    static Engine::Vector3 YZ(Engine::Vector3 v) { return {0.0f, v.y, v.z}; }

    // The normalised scroll position (each axis 0..1) that brings the centre of `item` to the middle of
    // the scroll view, measured against the content's parent rectangle. An axis keeps the view's current
    // value unless the view scrolls along it and the scaled content is larger than that rectangle. A
    // missing view, content or item logs an error and gives the view's current position (zero without a
    // view).
    static Engine::Vector2 CalculateNormalizedPosition(const Engine::ScrollView* scrollView,
                                                       const Engine::RectTransform* item);

private:
    // False, with a logged error, when fewer weights than elements were given.
    static bool WeightsCover(std::size_t elements, std::size_t weights, const char* kind);
};

}  // namespace Morvent
