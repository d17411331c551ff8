/*
 * Turns seeded 32-bit words into floats, integers and points in simple shapes, for separate
 * generators and for one process-wide source. The process-wide source serves scripted values first
 * and falls back to its generator when they run out. The shape helpers take the draw as a
 * callable, so both kinds of source share the same formulas. The order and number of draws shape
 * everything that follows in a sequence, so changing either changes the results for a given seed.
 */
#include "engine/math/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Advances s in place and scrambles a copy, so repeated calls on the same variable give successive
// words.
std::uint64_t SplitMix64(std::uint64_t& s) {
    s += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31, since a shift by 32 is undefined; the callers use 7 and 11.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// 2^24 - 1: Value01 uses the top 24 bits, which a float holds exactly.
constexpr float kMax24 = 16777215.0f;

// Dropping the low 8 bits leaves at most 16777215, so the largest word gives exactly 1.
float ToUnit(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) / kMax24;
}

// a + (b - a) * u, computed in double so the ends are hit exactly and wide ranges do not overflow, then
// kept inside [min(a, b), max(a, b)] after rounding to float.
float RangeFrom(float a, float b, float u) {
    if (u >= 1.0f) return b;
    if (u <= 0.0f) return a;
    // Also works for a > b: a = 10, b = 0, u = 0.25 gives 7.5, and the clamp sorts its bounds.
    double r = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
    return Mathf::Clamp(static_cast<float>(r), Mathf::Min(a, b), Mathf::Max(a, b));
}

// a + floor(u * (b - a)) for a < b, at most b - 1.
int IntRangeFrom(int a, int b, float u) {
    // Widened first because b - a can exceed the int range.
    std::int64_t span = static_cast<std::int64_t>(b) - a;
    auto offset = static_cast<std::int64_t>(std::floor(static_cast<double>(u) * static_cast<double>(span)));
    // u = 1 would land on b itself: on [0, 6) it gives 6, pulled back to 5, while u = 0.5 gives 3.
    if (offset >= span) offset = span - 1;
    if (offset < 0) offset = 0;
    return static_cast<int>(a + offset);
}

// The geometric shapes from unit draws, in the documented order.
template <class Draw>
Vector3 OnSphereFrom(Draw&& draw) {
    // Slices of equal height have equal area on a sphere, so a uniform z spreads points evenly. u
    // = 0.25 gives z = 0.5 and a ring of radius 0.866. Separate statements fix the draw order.
    float z = 1.0f - 2.0f * draw();
    float angle = 2.0f * Mathf::Pi * draw();
    float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

template <class Draw>
Vector3 InsideSphereFrom(Draw&& draw) {
    Vector3 direction = OnSphereFrom(draw);
    // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
    // centre: u = 0.125 gives radius 0.5.
    return direction * std::cbrt(draw());
}

template <class Draw>
Vector2 InsideCircleFrom(Draw&& draw) {
    float angle = 2.0f * Mathf::Pi * draw();
    // Area grows with the square of the radius: u = 0.25 gives radius 0.5, the circle holding a
    // quarter of the disc.
    float radius = std::sqrt(draw());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

// --- RandomGenerator (xoshiro128**) ---------------------------------------------------------------

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    Seed(seed);
}

RandomGenerator RandomGenerator::FromClock() {
    static std::atomic<std::uint64_t> counter{0};
    auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter separates calls that read the same clock ticks. Its low 16 bits land at the top
    // of the word, so its contribution repeats after 65536 calls.
    std::uint64_t mix = wall ^ (steady * 0x9E3779B97F4A7C15ull) ^ (counter.fetch_add(1) << 48);
    return RandomGenerator(mix);
}

void RandomGenerator::Seed(std::uint64_t seed) {
    // Two 64-bit outputs fill the four state words, so neighbouring seeds still start from very
    // different states.
    std::uint64_t s = seed;
    std::uint64_t first = SplitMix64(s);
    std::uint64_t second = SplitMix64(s);
    state[0] = static_cast<std::uint32_t>(first);
    state[1] = static_cast<std::uint32_t>(first >> 32);
    state[2] = static_cast<std::uint32_t>(second);
    state[3] = static_cast<std::uint32_t>(second >> 32);
    // The all-zero state would only ever produce zeros.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    // The result comes from the state before it advances. The updates below feed on each other,
    // and t must be saved before state[1] changes, so reordering them would change the sequence of
    // every seed.
    std::uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

float RandomGenerator::Value01() {
    return ToUnit(NextUInt());
}

float RandomGenerator::Range(float a, float b) {
    return RangeFrom(a, b, Value01());
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    // Multiply-shift with rejection of the biased low part (Lemire): exact uniformity.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // The high half of the product is the offset in [0, span): with span 6, a draw of 2^31 gives
    // 3.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, 4 for span 6; low halves beneath it are redrawn. It is smaller
        // than span, so the outer test skips the division for most small spans. One call may
        // therefore use several words.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // Added in 64 bits because the offset alone may not fit an int.
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
}

Vector3 RandomGenerator::InsideUnitSphere() {
    return InsideSphereFrom([this] { return Value01(); });
}

Vector3 RandomGenerator::OnUnitSphere() {
    return OnSphereFrom([this] { return Value01(); });
}

Vector2 RandomGenerator::InsideUnitCircle() {
    return InsideCircleFrom([this] { return Value01(); });
}

// --- Random (process-wide) ------------------------------------------------------------------------

namespace {

// scriptNext never passes script.size(); once they are equal, draws come from the generator.
struct ProcessSource {
    RandomGenerator generator{0x5EED0F4D6F72ull};
    std::vector<float> script;
    std::size_t scriptNext = 0;

    bool Scripted() const { return scriptNext < script.size(); }
    // Does no bounds check, so Scripted() must be true first.
    float NextScripted() { return script[scriptNext++]; }
    float Draw() { return Scripted() ? NextScripted() : generator.Value01(); }
};

// Built on first use, so it is ready even for calls made during static initialisation. Draws
// through it take no lock.
ProcessSource& Source() {
    static ProcessSource source;
    return source;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Source().generator.Seed(seed);
}

void Random::SeedFromClock() {
    Source().generator = RandomGenerator::FromClock();
}

std::uint32_t Random::NextUInt() {
    return Source().generator.NextUInt();
}

float Random::Value01() {
    return Source().Draw();
}

float Random::Range(float a, float b) {
    ProcessSource& source = Source();
    if (source.Scripted()) return RangeFrom(a, b, source.NextScripted());
    return source.generator.Range(a, b);
}

int Random::Range(int a, int b) {
    // Tested before the script is touched, so an empty range leaves the next scripted value in
    // place.
    if (b <= a) return a;
    ProcessSource& source = Source();
    // Takes exactly one scripted float, whereas the generator path works on whole words and may
    // redraw.
    if (source.Scripted()) return IntRangeFrom(a, b, source.NextScripted());
    return source.generator.Range(a, b);
}

Vector3 Random::InsideUnitSphere() {
    // The source is asked afresh for each value, so a script that ends midway is completed by
    // generator draws.
    return InsideSphereFrom([] { return Source().Draw(); });
}

Vector3 Random::OnUnitSphere() {
    return OnSphereFrom([] { return Source().Draw(); });
}

Vector2 Random::InsideUnitCircle() {
    return InsideCircleFrom([] { return Source().Draw(); });
}

void Random::SetScript(std::vector<float> values01) {
    ProcessSource& source = Source();
    // RangeFrom, IntRangeFrom and the shapes rely on values in [0, 1], so they are brought into
    // range once here.
    for (float& v : values01) v = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
    source.script = std::move(values01);
    source.scriptNext = 0;
}

void Random::ClearScript() {
    ProcessSource& source = Source();
    source.script.clear();
    // Must be reset with the clear: a leftover index beyond the empty script would make the
    // unsigned subtraction in ScriptRemaining wrap.
    source.scriptNext = 0;
}

int Random::ScriptRemaining() {
    const ProcessSource& source = Source();
    return static_cast<int>(source.script.size() - source.scriptNext);
}

}  // namespace Engine
