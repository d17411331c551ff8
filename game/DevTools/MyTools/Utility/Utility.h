#pragma once
// The makers' grab-bag of static helpers: short number texts with 23 suffixes by power of 1000, rounding
// and truncation, clock texts, text parsing, screen and pointer shortcuts, random points on a circle,
// shuffles, scroll tweens and animator shortcuts. Nothing in the game calls them.
//
// Numbers are written with the patterns "N<d>" (thousands grouped with ',', d fixed decimals), "F<d>"
// (d fixed decimals, no grouping) and custom patterns of '#', '0', ',' and '.' ("0", "0.##", "0.0#",
// "#,0.00": ',' groups, each '0' after the point is a fixed decimal and each '#' an optional one); any
// other pattern writes the shortest exact form. The separator is '.', a cut digit rounds the exact value
// half away from zero, and a result that rounds to zero has no sign.
//
// Results defined here where the plain formulas have none (the helpers' callers never reach them):
// - Format: a non-finite target, or a target that would need a suffix beyond the last one (also the
//   endless division when minValue <= 0), gives no text.
// - RoundToX: 0 stays 0; a negative number rounds by its magnitude and keeps its sign; non-finite passes.
// - Truncate2: a non-finite value or scale passes the value through unchanged.
// - ConvertToTime: negative or NaN seconds read as 0.
// - GetNumberFromString: a text without digits gives 0; a run too long for 32 bits gives INT32_MAX.
// - ToLayer: the empty mask gives layer 0.
// - Fib: n > 92 gives INT64_MAX. Fac: a negative x gives 1; x > 20 gives INT64_MAX.
// - Animation::SetAnimationBlend: an amount of 1 or less sets 0.
// - Shortcuts taking a component do nothing for a null one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DevTools/MyTools/Utility/EnumValues.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace Engine {
class Animator;
class RectTransform;
class Rigidbody;
class ScrollView;
}  // namespace Engine

namespace Client::DevTools::MyTools {

class Utility {
public:
    Utility() = delete;

    static constexpr Engine::Color enabledColor{1, 1, 1, 1};
    static constexpr Engine::Color disabledColor{0, 0, 0, 0};
    static constexpr Engine::Color halfAlpha{1, 1, 1, 0.5f};
    static constexpr Engine::Color exploredAlpha{1, 1, 1, 0.75f};
    static constexpr Engine::Color zeroAlpha{1, 1, 1, 0};
    static constexpr Engine::Color critColor{1, 0, 0, 1};
    static constexpr Engine::Color greenColor{0.15f, 1, 0.15f, 1};
    static constexpr Engine::Color critColorAlpha{1, 0, 0, 0};
    static constexpr const char* SaveDataPathName = "SaveData";
    // The culture of the number texts; read by nothing.
    static constexpr const char* ci = "en-us";
    // Suffixes by power of 1000, index 0 (none) to 22.
    static constexpr std::array<std::string_view, 23> shortNotation = {
        "",  "k", "M", "B", "T",  "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc",
        "U", "D", "a", "j", "aa", "jj", "!",  "!!", "ss", "dd", "nn"};

    // Short number text. Below maxValue: the target written with lowDecimalFormat ("N0" instead for
    // -minValue < target < 0 and 0 < target < minValue when isIgnoreLowDecWhenLessThanMinValue is set).
    // From maxValue on: divided by 1000 until it rounds (halves to even) below minValue, with the suffix
    // of the number of divisions; the pattern is lowDecimalFormat, or with `auto` chosen by the length
    // of the whole part's text (3: "N0", 2: "N1", 4 or 5: "N0", else "N2").
    //   Format(1234567, "N2", 1000, 1000, false, true) -> "1.23M"
    static std::string Format(double target, std::string_view lowDecimalFormat, int maxValue, int minValue,
                              bool isIgnoreLowDecWhenLessThanMinValue, bool autoFormat);
    // `value` written with a number pattern (see the top of this file).
    static std::string FormatNumber(double value, std::string_view pattern);
    // `num` rounded (halves to even) to `digits` significant digits: 123456 with 2 -> 120000.
    static double RoundToX(double num, int digits);
    // `value` cut toward zero to `digits` decimals, at single precision.
    static float Truncate2(double value, int digits);
    // "MM:SS", with "H:" in front from one hour on: 59 -> "00:59", 3725 -> "1:02:05".
    static std::string ConvertToTime(float seconds);
    // The first run of decimal digits in the text, as an integer.
    static int GetNumberFromString(std::string_view text);
    // The names of a numbered list, one per line: the trimmed text after each line's first '.', for
    // lines where that point is neither the first nor the last character.
    static std::vector<std::string> ParseNicknames(std::string_view input);

    // The x and y of the origin of the main camera's ray through the pointer, z = 0; zero without a
    // main camera.
    static Engine::Vector3 MousePointInWorld();
    // Screen width in pixels, halved in whole numbers.
    static float GetHalfScreenWidth();
    // The layer number of a single-layer mask (the highest layer of any mask).
    static int ToLayer(Engine::LayerMask layerMask);
    // A random point on the horizontal circle of `radius` around `center`, at height 0. Both draw a
    // random direction (on the unit sphere, or inside the unit ball) and keep its horizontal part.
    static Engine::Vector3 GetRandomPointOnCircle(Engine::Vector3 center, float radius);
    static Engine::Vector3 GetRandomPointInCircle(Engine::Vector3 center, float radius);
    // Fib(1) = Fib(2) = 1; 0 for n <= 0.
    static std::int64_t Fib(int n);
    // x!, 1 for x = 0.
    static std::int64_t Fac(std::int64_t x);
    // Linear and angular velocity to zero.
    static void ResetRigibodyVelocity(Engine::Rigidbody* body);
    // True when 1 - |a . b| < acceptableRange.
    static bool ApproximatelyQuaternions(Engine::Quaternion a, Engine::Quaternion b, float acceptableRange);
    // The persistent-data folder joined with "SaveData".
    static std::string GetDataPath();

    // Tweens the view's vertical position to the top (1) in 0.1 s.
    static void ScrollToTop(Engine::ScrollView* scrollView);
    // Tweens the view horizontally to item `index` over `scrollDuration` seconds with a cubic ease-out:
    // to clamp01((item x - first x) / (last x - first x)) of the anchored positions. Nothing for an index
    // outside the items or a span that is not positive. `content` is not used.
    static void ScrollToX(int index, const std::vector<Engine::RectTransform*>& items,
                          Engine::RectTransform* content, Engine::ScrollView* scrollView,
                          float scrollDuration);

    // In place: for i from 0 to count - 2, swap element i with a uniform pick from i to count - 1 (the
    // process-wide random source).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int j = Engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
    // A shuffled copy; the input is unchanged.
    template <class T>
    static std::vector<T> GetShuffleList(const std::vector<T>& list) {
        std::vector<T> copy = list;
        Shuffle(copy);
        return copy;
    }
    // In place, with a new generator seeded from the clock: for n from length - 1 down to 1, swap element
    // n with a uniform pick from 0 to n.
    template <class T>
    static void ShuffleArray(std::vector<T>& array) {
        Engine::RandomGenerator generator = Engine::RandomGenerator::FromClock();
        for (int n = static_cast<int>(array.size()) - 1; n >= 1; --n) {
            const int k = generator.Range(0, n + 1);
            std::swap(array[static_cast<std::size_t>(n)], array[static_cast<std::size_t>(k)]);
        }
    }

    // A map with one entry per declared value of the scoped enumeration TKey, each a default TValue.
    template <class TKey, class TValue>
    static std::map<TKey, TValue> FillDefaultValues() {
        std::map<TKey, TValue> map;
        for (TKey key : EnumValues<TKey>()) map.emplace(key, TValue{});
        return map;
    }

    // Animator shortcuts (also offered by AnimationTools).
    class Animation {
    public:
        Animation() = delete;
        // Back to the default state at once: rebinds and advances by 0 s.
        static void ResetAnimator(Engine::Animator* animator);
        // Nothing while bool parameter `animation` is already true; else sets the integer parameter
        // `animationRandom` (when named) to `randomAnimation`, then fires trigger `animation`.
        static void SetAnimation(Engine::Animator* animator, std::uint32_t animation, int randomAnimation = 0,
                                 std::string_view animationRandom = {});
        static void SetAnimationSpeed(Engine::Animator* animator, std::string_view multiplierName,
                                      float speed);
        static void SetAnimationBool(Engine::Animator* animator, std::string_view stateName, bool state);
        static void SetAnimationNumber(Engine::Animator* animator, std::string_view stateName, int num);
        static void ResetAnimationTrigger(Engine::Animator* animator, std::uint32_t animation);
        // Sets the float parameter to one of `amount` evenly spaced values from 0 to 1, picked uniformly.
        static void SetAnimationBlend(Engine::Animator* animator, std::string_view animation, int amount);
    };
};

}  // namespace Client::DevTools::MyTools
