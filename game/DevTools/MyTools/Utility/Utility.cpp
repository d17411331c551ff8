/*
 * Implements a set of stateless helpers for number and time text, parsing, rounding, geometry,
 * scrolling and animator parameters. Number text takes the longest path: Format chooses a scale
 * and suffix, FormatNumber reads the pattern through ParsePattern, and RoundedDigits produces the
 * digits, which are then trimmed, grouped and signed. The engine helpers mostly check their
 * pointers and do nothing on null, and the scroll helpers start tweens that go on after the call
 * returns.
 */
#include "DevTools/MyTools/Utility/Utility.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/PersistentData.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Client::DevTools::MyTools {

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Nearest whole number, halves to the even neighbour, independent of the rounding mode.
double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5) return floor + 1.0;
    if (rest < 0.5) return floor;
    // Exactly half remains here: 2.5 has the even floor 2 and stays there, 3.5 has the odd floor 3
    // and goes up to 4, and -2.5 goes from -3 to -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// How a pattern writes a number.
struct NumberPattern {
    bool general = false;  // shortest exact form
    bool grouping = false;
    int fixedDecimals = 0;
    // Decimals that are dropped again while they are trailing zeros. They count towards the
    // rounding precision together with fixedDecimals, which are kept.
    int optionalDecimals = 0;
};

// Tries the letter forms first: "N" means grouping with 2 decimals, "N0" grouping with none, "F1"
// one decimal without grouping. Everything else is scanned as a placeholder pattern: "#,##0.0#"
// gives grouping, one fixed and one optional decimal.
NumberPattern ParsePattern(std::string_view pattern) {
    NumberPattern out;
    if (pattern.size() >= 1 &&
        (pattern[0] == 'N' || pattern[0] == 'n' || pattern[0] == 'F' || pattern[0] == 'f')) {
        const std::string_view digits = pattern.substr(1);
        int decimals = digits.empty() ? 2 : 0;
        bool valid = digits.size() <= 2;
        for (char c : digits) {
            valid = valid && std::isdigit(static_cast<unsigned char>(c));
            decimals = decimals * 10 + (c - '0');
        }
        if (valid) {
            out.grouping = pattern[0] == 'N' || pattern[0] == 'n';
            out.fixedDecimals = decimals;
            return out;
        }
    }
    bool afterPoint = false;
    bool sawDigit = false;
    for (char c : pattern) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            out.grouping = true;
        } else if (c == '0' || c == '#') {
            sawDigit = true;
            if (afterPoint && c == '0') {
                if (out.optionalDecimals > 0)
                    ++out.optionalDecimals;  // "0.#0" reads as optional
                else
                    ++out.fixedDecimals;
            } else if (afterPoint) {
                ++out.optionalDecimals;
            }
        } else {
            // One unknown character turns the whole pattern into the general form, whatever was
            // read before it.
            out.general = true;
            return out;
        }
    }
    // A pattern without a placeholder, such as an empty one, also means the general form.
    out.general = !sawDigit;
    return out;
}

// The exact decimal digits of |value| with `decimals` decimals, rounded half away from zero. glibc and
// bionic print the exact binary value, so 60 decimals decide every tie of up to a few decimals.
std::string RoundedDigits(double magnitude, int decimals) {
    // At most 309 whole digits, the point and 60 decimals.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.60f", magnitude);
    const std::string exact = buffer;
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point + 1 + static_cast<std::size_t>(decimals));
    // With no decimals the cut still ends in the point, as in "12.", so it is removed.
    if (decimals == 0) kept.pop_back();
    const char next = exact[point + 1 + static_cast<std::size_t>(decimals)];
    // One digit decides, because the text was not rounded to this length before; a 5 goes up,
    // which is away from zero since the sign is handled by the caller.
    if (next >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        // Carries leftwards through nines and over the point: 9.96 to one decimal starts as "9.9",
        // becomes "0.0" and gets a leading 1, giving "10.0".
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '.') continue;
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    return kept;
}

std::string GroupThousands(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: "1234567" gets one at 6 and at 3 left, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// The shared null check of the Animation functions; the action runs before this returns, so
// lambdas may capture by reference.
void ApplyToAnimator(Engine::Animator* animator, auto&& action) {
    if (animator != nullptr) action(*animator);
}

}  // namespace

std::string Utility::FormatNumber(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const NumberPattern p = ParsePattern(pattern);
    if (p.general) {
        char buffer[32] = {};
        // The shortest of 15, 16 or 17 significant digits that reads back as the same value.
        for (int precision = 15; precision <= 17; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            // Seventeen digits identify every double, so the loop ends with text that reads back
            // exactly: 0.1 passes at 15, while 0.1 + 0.2 needs 17 and prints 0.30000000000000004.
            if (std::strtod(buffer, nullptr) == value) break;
        }
        return buffer;
    }
    const int decimals = p.fixedDecimals + p.optionalDecimals;
    std::string digits = RoundedDigits(std::fabs(value), decimals);
    std::string whole = digits;
    std::string fraction;
    if (const std::size_t point = digits.find('.'); point != std::string::npos) {
        whole = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    // Strips only the optional decimals: with "0.0##", 1.5 comes as "1.500" and ends as "1.5", and
    // 2 ends as "2.0".
    while (static_cast<int>(fraction.size()) > p.fixedDecimals && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    // Tested on the rounded digits, so that -0.001 under "N2" prints "0.00" and not "-0.00".
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += p.grouping ? GroupThousands(whole) : whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string Utility::Format(double target, std::string_view lowDecimalFormat, int maxValue, int minValue,
                            bool isIgnoreLowDecWhenLessThanMinValue, bool autoFormat) {
    if (!std::isfinite(target)) return {};
    // Values below maxValue are written in full without a suffix; with a positive maxValue that
    // includes every negative one.
    if (target < maxValue) {
        const bool small = (-minValue < target && target < 0) || (0 < target && target < minValue);
        return FormatNumber(target, isIgnoreLowDecWhenLessThanMinValue && small ? "N0" : lowDecimalFormat);
    }
    double x = target / 1000.0;
    std::size_t index = 1;
    // Compares the rounded value so that a number about to round up moves to the next suffix: with
    // minValue 1000, 999600 gives x = 999.6, which rounds to 1000, so it is divided again and
    // shown as 1.00 under autoFormat.
    while (RoundHalfEven(x) >= minValue) {
        x /= 1000.0;
        ++index;
        // Past the last suffix there is no text; this also ends the division when minValue <= 0.
        if (index >= shortNotation.size()) return {};
    }
    std::string_view pattern = lowDecimalFormat;
    if (autoFormat) {
        // Fewer decimals as the whole part grows: 1.234 gives "1.23", 12.34 gives "12.3" and 123.4
        // gives "123". Lengths of 4 and 5 can arise when minValue is above 1000.
        const std::size_t wholeLength = std::to_string(static_cast<long long>(std::trunc(x))).size();
        if (wholeLength == 3)
            pattern = "N0";
        else if (wholeLength == 2)
            pattern = "N1";
        else if (wholeLength == 4 || wholeLength == 5)
            pattern = "N0";
        else
            pattern = "N2";
    }
    return FormatNumber(x, pattern) + std::string(shortNotation[index]);
}

// Keeps the given number of leading digits of the whole part: 1234 with 2 has four whole digits,
// so the scale is 100 and 12.34 becomes 12, then 1200. Numbers with no more whole digits than that
// come back unchanged, fraction included.
double Utility::RoundToX(double num, int digits) {
    if (num == 0.0 || !std::isfinite(num)) return num;
    // The logarithm needs a positive number, so negatives are rounded as their mirror image.
    if (num < 0.0) return -RoundToX(-num, digits);
    const int wholeDigits = static_cast<int>(std::floor(std::log10(num) + 1.0));
    if (digits >= wholeDigits) return num;
    const double scale = std::pow(10.0, wholeDigits - digits);
    return RoundHalfEven(num / scale) * scale;
}

float Utility::Truncate2(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // If the scale overflows or vanishes, the value is returned without truncation instead of
    // becoming infinite or NaN.
    if (!std::isfinite(scale) || !std::isfinite(scaled) || scale == 0.0) return static_cast<float>(value);
    // Cuts towards zero: 1.239 with 2 digits goes through 123.9 and 123 to 1.23, and -1.239 to
    // -1.23.
    return static_cast<float>(std::trunc(scaled) / scale);
}

std::string Utility::ConvertToTime(float seconds) {
    std::int64_t total = 0;
    // Negative values and NaN fail this test and print as "00:00".
    if (seconds > 0.0f) {
        // Converting a float beyond the 64-bit range is undefined, so the limit sits just under
        // 2^63, about 9.223e18.
        total = seconds >= 9.2e18f ? kInt64Max : static_cast<std::int64_t>(seconds);
    }
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = total % 3600 / 60;
    const std::int64_t rest = total % 60;
    char buffer[48];
    // Hours appear only from one hour on and are not padded: 3725 gives "1:02:05", 65.9 gives
    // "01:05".
    if (hours >= 1) {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(rest));
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(rest));
    }
    return buffer;
}

// Reads the first run of digits and ignores the rest: "ab12c34" gives 12, "-5" gives 5, and text
// without digits gives 0.
int Utility::GetNumberFromString(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    std::int64_t number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        number = number * 10 + (text[i] - '0');
        // Checked after every digit, so the 64-bit sum cannot overflow however long the run is.
        if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

// Takes lines such as "1. Name" and returns what follows the first point, trimmed. The part before
// the point is not checked to be a number, and later points stay in the name.
std::vector<std::string> Utility::ParseNicknames(std::string_view input) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        // Steps past one break character; a "\r\n" pair therefore yields an empty line, skipped
        // below. After the last line, start is size + 1 and the loop ends.
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t point = line.find('.');
        // Lines with no point, or with the first point at either end, are dropped.
        if (point == std::string_view::npos || point == 0 || point == line.size() - 1) continue;
        std::string_view name = line.substr(point + 1);
        const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
        while (!name.empty() && isSpace(name.front())) name.remove_prefix(1);
        while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

Engine::Vector3 Utility::MousePointInWorld() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return {};
    const Engine::Vector2 pointer = Engine::InputSystem::Get().PointerPosition();
    const Engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
    // Only the ray's start is used, not its direction, so the result matches the pointer when the
    // camera's rays run parallel to the z axis.
    return {ray.origin.x, ray.origin.y, 0.0f};
}

float Utility::GetHalfScreenWidth() {
    // Integer division comes first: a width of 1081 gives 540.
    return static_cast<float>(Engine::Screen::Width() / 2);
}

int Utility::ToLayer(Engine::LayerMask layerMask) {
    int layer = 0;
    // Counts the shifts down to the highest set bit: 32 gives 5. A mask with several layers gives
    // the highest, and an empty one gives 0 like layer 0 itself.
    for (std::uint32_t bits = layerMask.value; bits > 1; bits >>= 1) ++layer;
    return layer;
}

namespace {

// Flattens the direction to x and z and stretches it to the radius; the result has y = 0 whatever
// the height of the centre.
Engine::Vector3 OnHorizontalCircle(Engine::Vector3 center, float radius, Engine::Vector3 direction) {
    float x = direction.x;
    float z = direction.z;
    const float length = std::sqrt(x * x + z * z);
    if (length > 0.00001f) {
        x /= length;
        z /= length;
    } else {
        // A nearly vertical direction has no usable heading, so the point falls on the centre
        // instead of dividing by almost zero.
        x = 0.0f;
        z = 0.0f;
    }
    return {center.x + x * radius, 0.0f, center.z + z * radius};
}

}  // namespace

Engine::Vector3 Utility::GetRandomPointOnCircle(Engine::Vector3 center, float radius) {
    return OnHorizontalCircle(center, radius, Engine::Random::OnUnitSphere());
}

Engine::Vector3 Utility::GetRandomPointInCircle(Engine::Vector3 center, float radius) {
    return OnHorizontalCircle(center, radius, Engine::Random::InsideUnitSphere());
}

std::int64_t Utility::Fib(int n) {
    if (n <= 0) return 0;
    if (n > 92) return kInt64Max;  // Fib(93) does not fit 64 bits
    std::int64_t previous = 0;
    std::int64_t current = 1;
    // Runs n - 1 times and never computes beyond Fib(n), so 92 still fits: for n = 5, current goes
    // 1, 1, 2, 3, 5.
    for (int i = 1; i < n; ++i) {
        const std::int64_t next = previous + current;
        previous = current;
        current = next;
    }
    return current;
}

std::int64_t Utility::Fac(std::int64_t x) {
    if (x > 20) return kInt64Max;  // 21! does not fit 64 bits
    std::int64_t product = 1;
    // The loop is skipped for x below 2, so 0, 1 and negative values give 1.
    for (std::int64_t i = 2; i <= x; ++i) product *= i;
    return product;
}

void Utility::ResetRigibodyVelocity(Engine::Rigidbody* body) {
    if (body == nullptr) return;
    body->SetVelocity(Engine::Vector3::Zero());
    body->SetAngularVelocity(Engine::Vector3::Zero());
}

bool Utility::ApproximatelyQuaternions(Engine::Quaternion a, Engine::Quaternion b, float acceptableRange) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Both must
    // have unit length. The range measures 1 - |cos(half the angle)|: rotations 90 degrees apart
    // give about 0.29.
    return 1.0f - std::fabs(Engine::Quaternion::Dot(a, b)) < acceptableRange;
}

std::string Utility::GetDataPath() {
    return (Engine::PersistentData::Folder() / SaveDataPathName).string();
}

void Utility::ScrollToTop(Engine::ScrollView* scrollView) {
    if (scrollView == nullptr) return;
    // The tween runs on after this call, so its callbacks hold a Ref and test it at each step
    // rather than use the raw pointer.
    Engine::Ref<Engine::ScrollView> view(scrollView);
    Engine::Tween::To<float>([view] { return view ? view->VerticalNormalizedPosition() : 1.0f; },
                             [view](float value) {
                                 if (view) view->SetVerticalNormalizedPosition(value);
                             },
                             1.0f, 0.1f)
        .SetTarget(scrollView);
}

void Utility::ScrollToX(int index, const std::vector<Engine::RectTransform*>& items,
                        Engine::RectTransform* /*content*/, Engine::ScrollView* scrollView,
                        float scrollDuration) {
    if (scrollView == nullptr || index < 0 || index >= static_cast<int>(items.size())) return;
    const Engine::RectTransform* first = items.front();
    const Engine::RectTransform* last = items.back();
    const Engine::RectTransform* item = items[static_cast<std::size_t>(index)];
    if (first == nullptr || last == nullptr || item == nullptr) return;
    const float span = last->AnchoredPosition().x - first->AnchoredPosition().x;
    // A single item or items at one x leave nothing to divide by; the negated test also stops NaN.
    // Items must run from left to right.
    if (!(span > 0.0f)) return;
    const float target =
        Engine::Mathf::Clamp01((item->AnchoredPosition().x - first->AnchoredPosition().x) / span);
    Engine::Ref<Engine::ScrollView> view(scrollView);
    Engine::Tween::To<float>([view] { return view ? view->HorizontalNormalizedPosition() : 0.0f; },
                             [view](float value) {
                                 if (view) view->SetHorizontalNormalizedPosition(value);
                             },
                             target, scrollDuration)
        .SetEase(Engine::Ease::OutCubic)
        .SetTarget(scrollView);
}

void Utility::Animation::ResetAnimator(Engine::Animator* animator) {
    ApplyToAnimator(animator, [](Engine::Animator& a) {
        a.Rebind();
        // A step of zero time, made after the rebind so that it works on the reset state.
        a.Update(0.0f);
    });
}

void Utility::Animation::SetAnimation(Engine::Animator* animator, std::uint32_t animation,
                                      int randomAnimation, std::string_view animationRandom) {
    ApplyToAnimator(animator, [&](Engine::Animator& a) {
        // The same id is read as a bool first, and while it is true neither the integer nor the
        // trigger is touched.
        if (a.GetBool(animation)) return;
        // Set before the trigger, so the variant is in place when the trigger is raised.
        if (!animationRandom.empty()) a.SetInt(animationRandom, randomAnimation);
        a.SetTrigger(animation);
    });
}

void Utility::Animation::SetAnimationSpeed(Engine::Animator* animator, std::string_view multiplierName,
                                           float speed) {
    ApplyToAnimator(animator, [&](Engine::Animator& a) { a.SetFloat(multiplierName, speed); });
}

void Utility::Animation::SetAnimationBool(Engine::Animator* animator, std::string_view stateName,
                                          bool state) {
    ApplyToAnimator(animator, [&](Engine::Animator& a) { a.SetBool(stateName, state); });
}

void Utility::Animation::SetAnimationNumber(Engine::Animator* animator, std::string_view stateName, int num) {
    ApplyToAnimator(animator, [&](Engine::Animator& a) { a.SetInt(stateName, num); });
}

void Utility::Animation::ResetAnimationTrigger(Engine::Animator* animator, std::uint32_t animation) {
    ApplyToAnimator(animator, [&](Engine::Animator& a) { a.ResetTrigger(animation); });
}

void Utility::Animation::SetAnimationBlend(Engine::Animator* animator, std::string_view animation,
                                           int amount) {
    ApplyToAnimator(animator, [&](Engine::Animator& a) {
        // One choice or fewer would make the divisor below zero or negative.
        if (amount <= 1) {
            a.SetFloat(animation, 0.0f);
            return;
        }
        const int k = Engine::Random::Range(0, amount);
        // Spreads the picks evenly over 0 to 1: an amount of 4 gives 0, 1/3, 2/3 or 1.
        a.SetFloat(animation, static_cast<float>(k) / static_cast<float>(amount - 1));
    });
}

}  // namespace Client::DevTools::MyTools
