// The toolbox helpers: short number texts and their suffixes, number patterns, rounding and truncation,
// clock texts, parsing, the integer helpers with their defined results outside the usual inputs, random
// points, shuffles, enumeration maps, scroll tweens and animator shortcuts.

#include "DevTools/MyTools/Utility/Utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "DevTools/MyTools/Utility/AnimationTools.h"
#include "DevTools/MyTools/Utility/Names.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/WorldFixture.h"

using Client::DevTools::MyTools::AnimationTools;
using Client::DevTools::MyTools::BotNames;
using Client::DevTools::MyTools::Names;
using Client::DevTools::MyTools::Utility;

// Runs the helpers mostly over tables of inputs and expected results, with the weight on limits:
// overflow, infinities, zero, negative and empty input. Pure functions are tested without a world,
// while those that touch the screen, scene objects or an animator use the world fixture further
// down. Where a helper draws random numbers, a script fixes the draws so that the exact result can
// be stated. The script, like the screen size, is shared state, so the tests put it back after
// use.
TEST(UtilityFormat, ShortNumbersTakeTheSuffixOfTheirPowerOfAThousand) {
    // The value is divided by a thousand until it falls below minValue, and the number of
    // divisions picks the suffix. So 5000 with minValue 10 becomes 5k, while 5e6 with minValue
    // 10000 stops after one step at 5,000k.
    struct Case {
        double target;
        const char* pattern;
        int maxValue, minValue;
        bool ignoreLow, autoFormat;
        const char* expected;
    };
    // With autoFormat the pattern follows the length of the whole part and the one passed in is
    // ignored. The largest row, 4.2e66, takes 22 divisions, which is the index of the last suffix.
    const Case cases[] = {
        {1234567, "N2", 1000, 1000, false, true, "1.23M"},
        {999, "N2", 1000, 1000, true, false, "999"},
        {999, "N2", 1000, 1000, false, false, "999.00"},
        {12.5, "N2", 1000, 1000, true, false, "13"},  // below minValue: "N0", half away from zero
        {-12.5, "N2", 1000, 1000, true, false, "-13"},
        {0, "N2", 1000, 1000, true, false, "0.00"},  // 0 is neither side of the "N0" band
        {1500, "N1", 1000, 1000, false, false, "1.5k"},
        {1500, "N1", 1000, 1000, false, true, "1.50k"},    // one whole digit: "N2"
        {25000, "N2", 1000, 1000, false, true, "25.0k"},   // two whole digits: "N1"
        {250000, "N2", 1000, 1000, false, true, "250k"},   // three: "N0"
        {999999, "N2", 1000, 1000, false, true, "1.00M"},  // 999.999 rounds to 1000, so one more step
        {2.5e9, "N0", 1000, 1000, false, false, "3B"},
        {7.1e12, "N1", 1000, 1000, false, false, "7.1T"},
        {1e15, "N0", 1000, 1000, false, false, "1Qa"},
        {4.2e66, "N1", 1000, 1000, false, false, "4.2nn"},  // the last suffix
        {5000, "N0", 1000, 10, false, false, "5k"},
        {5e6, "N0", 1000, 10000, false, false, "5,000k"},
        {5e6, "N0", 1000, 10000, false, true, "5,000k"},  // "5,000" has 5 characters: "N0"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::Format(c.target, c.pattern, c.maxValue, c.minValue, c.ignoreLow, c.autoFormat),
                  c.expected)
            << c.target << " " << c.pattern;
    }
}

TEST(UtilityFormat, TargetsWithoutASuffixGiveNoTextInsteadOfLoopingOrOverflowing) {
    // This value needs a 23rd division, and the table ends at index 22, so the answer is an empty
    // text and not a read past the end.
    EXPECT_EQ(Utility::Format(4.2e69, "N1", 1000, 1000, false, false), "") << "beyond the last suffix";
    EXPECT_EQ(Utility::Format(5000, "N0", 1000, 0, false, false), "") << "minValue 0 never stops dividing";
    EXPECT_EQ(Utility::Format(5000, "N0", 1000, -5, false, false), "");
    // Dividing infinity leaves infinity, so a loop waiting for a smaller value would not end.
    EXPECT_EQ(Utility::Format(INFINITY, "N0", 1000, 1000, false, false), "");
    // NaN fails every ordered comparison, so range checks alone do not sort it out.
    EXPECT_EQ(Utility::Format(NAN, "N0", 1000, 1000, false, false), "");
    EXPECT_EQ(Utility::Format(-INFINITY, "N0", 1000, 1000, false, false), "");
}

TEST(UtilityFormat, NumberPatternsGroupFixAndDropDecimals) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // N groups thousands and F does not; the digit after the letter is the number of decimals. In
    // the other patterns a 0 forces a digit and a # prints one only if it is needed, so 2 gives 2
    // with 0.## but 2.0 with 0.0#. The last row is beyond the range of a 64-bit integer, so the
    // digits cannot be taken from one.
    const Case cases[] = {
        {1234567.891, "N2", "1,234,567.89"},
        {1234567.891, "N0", "1,234,568"},
        {1234567.891, "F1", "1234567.9"},
        {999.5, "N0", "1,000"},
        {0.125, "N2", "0.13"},  // an exact tie goes away from zero
        {2.5, "N0", "3"},
        {-2.5, "N0", "-3"},
        {0.005, "N2", "0.01"},   // the binary value is just above the tie
        {1.005, "N2", "1.00"},   // ... and this one just below
        {-0.001, "N2", "0.00"},  // no sign on a zero result
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {2.456, "0.##", "2.46"},
        {2, "0.0#", "2.0"},
        {12345.6, "#,0.00", "12,345.60"},
        {42.75, "0", "43"},
        {0.1, "G", "0.1"},
        {1e21, "N0", "1,000,000,000,000,000,000,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::FormatNumber(c.value, c.pattern), c.expected) << c.value;
}

TEST(UtilityNumbers, RoundingToSignificantDigitsAndTruncation) {
    struct RoundCase {
        double num;
        int digits;
        double expected;
    };
    // The step is ten to the power of whole digits minus wanted digits. For 123456 and 2 it is
    // 10000: 12.3456 rounds to 12 and gives 120000. Exact ties go to the even neighbour, so 12.5
    // becomes 12 and 13.5 becomes 14, unlike in the text formatting above. With 0 digits the step
    // is 1000000, and 0.987654 rounds up to one whole step.
    const RoundCase rounds[] = {
        {123456, 2, 120000},  {125, 2, 120},         {135, 2, 140}, {99, 3, 99},
        {1000, 1, 1000},      {0.01234, 2, 0.01234}, {0, 2, 0},     {-123456, 2, -120000},
        {987654, 0, 1000000}, {987654, 6, 987654},
    };
    // Below 1 the count of whole digits is 0 or less, so any positive digit count keeps the number.
    for (const RoundCase& c : rounds)
        EXPECT_NEAR(Utility::RoundToX(c.num, c.digits), c.expected, 1e-9) << c.num;

    struct TruncateCase {
        double value;
        int digits;
        float expected;
    };
    // Digits are cut towards zero, so -1.239 gives -1.23 and not -1.24. A negative count cuts in
    // front of the point: 1234.5 with -2 becomes 12.345, then 12, then 1200.
    const TruncateCase truncations[] = {
        {1.239, 2, 1.23f}, {-1.239, 2, -1.23f}, {5.9, 0, 5.0f}, {1234.5, -2, 1200.0f}};
    for (const TruncateCase& c : truncations)
        EXPECT_FLOAT_EQ(Utility::Truncate2(c.value, c.digits), c.expected);
    // Ten to the power of 400 overflows a double to infinity, and multiplying and dividing by that
    // would give NaN.
    EXPECT_FLOAT_EQ(Utility::Truncate2(1.5, 400), 1.5f) << "an infinite scale passes the value through";
}

TEST(UtilityNumbers, ClockTextsOfSeconds) {
    // Hours appear only from 3600 seconds on and are not padded: 3725 is 1 hour, 2 minutes and 5
    // seconds. Fractions of a second are dropped, and negative or undefined input counts as zero.
    const std::pair<float, const char*> cases[] = {
        {59, "00:59"},     {0, "00:00"},        {59.9f, "00:59"}, {125, "02:05"}, {3600, "1:00:00"},
        {3725, "1:02:05"}, {36000, "10:00:00"}, {-5, "00:00"},    {NAN, "00:00"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(Utility::ConvertToTime(seconds), expected) << seconds;
}

TEST(UtilityNumbers, TheFirstRunOfDigitsInAText) {
    // Only the first run counts, so the 45 is ignored. A number too large for an int stops at
    // INT_MAX instead of wrapping round.
    const std::pair<const char*, int> cases[] = {
        {"abc123def45", 123},     {"007", 7}, {"Level 12", 12}, {"", 0}, {"no digits", 0},
        {"99999999999", INT_MAX},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Utility::GetNumberFromString(text), expected) << text;
}

TEST(UtilityNumbers, FibonacciFactorialAndLayersHaveDefinedResultsEverywhere) {
    // The 92nd number is the last that fits in 64 signed bits. From 93 on the result stays at the
    // maximum, and negative input gives 0.
    const std::pair<int, std::int64_t> fib[] = {
        {-3, 0},         {0, 0},           {1, 1}, {2, 1}, {3, 2}, {10, 55}, {92, 7540113804746346429},
        {93, INT64_MAX}, {1000, INT64_MAX}};
    for (const auto& [n, expected] : fib) EXPECT_EQ(Utility::Fib(n), expected) << n;
    // The factorial of 20 is the last that fits, so 21 gives the maximum. Negative input gives 1,
    // even the smallest 64-bit value, which has no positive counterpart.
    const std::pair<std::int64_t, std::int64_t> fac[] = {
        {0, 1}, {1, 1}, {5, 120}, {20, 2432902008176640000}, {21, INT64_MAX}, {-3, 1}, {INT64_MIN, 1}};
    for (const auto& [x, expected] : fac) EXPECT_EQ(Utility::Fac(x), expected) << x;
    // The highest set bit decides: 12 has bits 2 and 3 and gives 3. An empty mask gives 0, the
    // same answer as a mask holding layer 0 alone.
    const std::pair<std::uint32_t, int> layers[] = {{1, 0}, {8, 3}, {12, 3}, {1u << 31, 31}, {0, 0}};
    for (const auto& [mask, expected] : layers)
        EXPECT_EQ(Utility::ToLayer(Engine::LayerMask(mask)), expected);
}

TEST(UtilityNumbers, QuaternionsAreCloseWhenTheirDotIsNearOneEitherSign) {
    const Engine::Quaternion a = Engine::Quaternion::Euler(0, 30, 0);
    // Negating all four components describes the same rotation but turns the dot product from 1 to
    // -1, so the comparison must ignore the sign.
    const Engine::Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_TRUE(Utility::ApproximatelyQuaternions(a, a, 1e-4f));
    EXPECT_TRUE(Utility::ApproximatelyQuaternions(a, negated, 1e-4f));
    // Ten degrees apart gives a dot product of cos 5, about 0.9962, which misses 1 by far more
    // than the range of 0.0001.
    EXPECT_FALSE(Utility::ApproximatelyQuaternions(a, Engine::Quaternion::Euler(0, 40, 0), 1e-4f));
    EXPECT_FALSE(Utility::ApproximatelyQuaternions(a, a, 0.0f)) << "the range is exclusive";
}

TEST(UtilityText, NicknamesComeFromTheTextAfterEachLinesFirstPoint) {
    // A point at the very start of a line does not introduce a name, so Beta is dropped. Only the
    // first point splits the line, so Gamma keeps its last one.
    EXPECT_EQ(Utility::ParseNicknames("1. Alpha\n.Beta\n3.Gamma."),
              (std::vector<std::string>{"Alpha", "Gamma."}));
    // All three kinds of line ending split the text, blanks around a name are trimmed, and lines
    // with no point or with nothing after it yield no entry.
    EXPECT_EQ(Utility::ParseNicknames("1.One\r\n\r\n2.  Two  \r3.\n4.   \nNoPoint\n5.Five"),
              (std::vector<std::string>{"One", "Two", "Five"}));
    EXPECT_TRUE(Utility::ParseNicknames("").empty());
}

TEST(UtilityValues, StaticColoursSuffixesAndNameLists) {
    EXPECT_EQ(Utility::shortNotation.size(), 23u);
    // The index is the number of divisions by a thousand: none needs no suffix, and three make a
    // billion.
    EXPECT_EQ(Utility::shortNotation[0], "");
    EXPECT_EQ(Utility::shortNotation[3], "B");
    EXPECT_EQ(Utility::shortNotation[22], "nn");
    EXPECT_FLOAT_EQ(Utility::greenColor.r, 0.15f);
    EXPECT_FLOAT_EQ(Utility::exploredAlpha.a, 0.75f);
    EXPECT_EQ(std::string(Utility::SaveDataPathName), "SaveData");

    // Collecting the names in a set counts the different ones, so a name repeated by mistake would
    // lower the count.
    const std::set<std::string_view> distinct(Names::names.begin(), Names::names.end());
    EXPECT_EQ(distinct.size(), 152u);
    EXPECT_TRUE(std::equal(Names::names.begin(), Names::names.end(), BotNames::names.begin()));
    // The two ends of the random range must give the first and the last name. A draw of exactly 1
    // is the critical one, since simple scaling would index one past the end.
    Engine::Random::SetScript({0.0f, 1.0f});
    EXPECT_EQ(Names::GetRandom(), Names::names.front());
    EXPECT_EQ(BotNames::GetRandom(), BotNames::names.back());
    Engine::Random::ClearScript();
}

TEST(UtilityRandom, CirclePointsLieOnTheCircleAtHeightZero) {
    const Engine::Vector3 center{3, 7, -2};
    // A fixed seed makes the 200 rounds the same on every run.
    Engine::Random::Seed(11);
    for (int i = 0; i < 200; ++i) {
        // Both helpers are held to the full radius: the one named for points in the circle also
        // returns points on its edge. The height is 0 and not the centre's 7.
        for (const Engine::Vector3 p :
             {Utility::GetRandomPointOnCircle(center, 2.5f), Utility::GetRandomPointInCircle(center, 2.5f)}) {
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_NEAR(std::hypot(p.x - center.x, p.z - center.z), 2.5f, 1e-4f);
        }
    }
    // A drawn direction with no horizontal part counts as zero: the point is the centre at height 0.
    Engine::Random::SetScript({0.0f, 0.0f, 0.0f});  // inside the ball with radius 0
    EXPECT_EQ(Utility::GetRandomPointInCircle(center, 2.5f), Engine::Vector3(3, 0, -2));
    Engine::Random::ClearScript();
}

TEST(UtilityRandom, ShufflesPermuteAndTheCopyLeavesTheInputAlone) {
    std::vector<char> list = {'a', 'b', 'c'};
    Engine::Random::SetScript({0.99f, 0.0f});  // i = 0 swaps with 2, i = 1 stays
    Utility::Shuffle(list);
    Engine::Random::ClearScript();
    EXPECT_EQ(list, (std::vector<char>{'c', 'b', 'a'}));

    const std::vector<int> input = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> copy = Utility::GetShuffleList(input);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Sorting undoes any order the shuffle chose, so equality proves that no element was lost or
    // doubled without fixing the order itself.
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, input);
    EXPECT_TRUE(Utility::GetShuffleList(std::vector<int>{}).empty());
    EXPECT_EQ(Utility::GetShuffleList(std::vector<int>{9}), std::vector<int>{9});

    std::vector<int> array = input;
    Utility::ShuffleArray(array);
    std::sort(array.begin(), array.end());
    EXPECT_EQ(array, input);
    // An empty array is worth its own case because a size of 0 minus 1 wraps round in unsigned
    // arithmetic.
    std::vector<int> empty;
    Utility::ShuffleArray(empty);
    EXPECT_TRUE(empty.empty());
}

namespace UtilityTestTypes {
// The values are declared out of order, with a negative one and a gap up to 200, so neither
// declaration order nor counting up from 0 would find them correctly.
enum class Slot : int { Head = 3, Body = 0, Legs = -2, Far = 200 };
}

TEST(UtilityValues, FillDefaultValuesHasOneDefaultEntryPerDeclaredValueInValueOrder) {
    using UtilityTestTypes::Slot;
    const auto map = Utility::FillDefaultValues<Slot, std::string>();
    std::vector<Slot> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        EXPECT_EQ(value, "");
    }
    // The keys come out by number, -2, 0, 3, 200, although Head is declared first.
    EXPECT_EQ(keys, (std::vector<Slot>{Slot::Legs, Slot::Body, Slot::Head, Slot::Far}));
}

class UtilityScene : public WorldTest {};

TEST_F(UtilityScene, ScreenAndPointerShortcuts) {
    Engine::Screen::ResetToHeadless();
    EXPECT_EQ(Utility::GetHalfScreenWidth(), 960.0f);
    // An odd width shows the whole-number division: 1921 / 2 is 960, where a float division would
    // give 960.5.
    Engine::Screen::SetSize(1921, 1080);
    EXPECT_EQ(Utility::GetHalfScreenWidth(), 960.0f) << "halved in whole numbers";
    // The size is shared by all tests, so the default is put back before going on.
    Engine::Screen::ResetToHeadless();

    EXPECT_EQ(Utility::MousePointInWorld(), Engine::Vector3::Zero()) << "no main camera";
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({3, 4, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetMarkedMain(true);
    Frames(1);
    const Engine::Vector3 point = Utility::MousePointInWorld();
    // The point is placed on the plane z = 0, although the camera stands at z -10.
    EXPECT_EQ(point.z, 0.0f);

    EXPECT_NE(Utility::GetDataPath().find("SaveData"), std::string::npos);
}

// The items stand at x 200, 500, 800 and 1100, a span of 900 from first to last. The scroll target
// is the item's share of that span, so item 2 gives (800 - 200) / 900.
TEST_F(UtilityScene, ScrollToXTweensTheViewToTheItemsShareOfTheSpan) {
    Engine::SceneObject* canvas = Engine::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<Engine::Canvas>();
    Engine::RectTransform* viewport = Engine::EnsureRectTransform(Engine::CreateUiObject("View", canvas));
    viewport->SetPlacement({0, 0}, {0, 0}, {960, 540}, {400, 400});
    Engine::ScrollView* scroll = viewport->Owner()->AddComponent<Engine::ScrollView>();
    Engine::RectTransform* content =
        Engine::EnsureRectTransform(Engine::CreateUiObject("Content", viewport->Owner()));
    content->SetPivot({0, 0.5f});
    content->SetPlacement({0, 0}, {0, 1}, {0, 0}, {1300, 0});
    scroll->SetContent(content);
    scroll->SetVertical(false);
    // Without inertia the view stays where the tween leaves it, so the position can be compared
    // exactly.
    scroll->SetInertia(false);
    std::vector<Engine::RectTransform*> items;
    for (int i = 0; i < 4; ++i) {
        Engine::RectTransform* item =
            Engine::EnsureRectTransform(Engine::CreateUiObject("Item" + std::to_string(i), content->Owner()));
        item->SetPlacement({0, 0.5f}, {0, 0.5f}, {200.0f + 300.0f * static_cast<float>(i), 0}, {100, 100});
        items.push_back(item);
    }
    // One frame lets the layout settle before the starting position is read.
    Frames(1);
    ASSERT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);

    Utility::ScrollToX(7, items, content, scroll, 0.5f);
    Utility::ScrollToX(-1, items, content, scroll, 0.5f);
    // 40 frames last about 0.67 s at 60 a second, longer than the 0.5 s tween, so one started by
    // mistake would have ended by now.
    Frames(40);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "indices outside the items do nothing";

    Utility::ScrollToX(2, items, content, scroll, 0.5f);
    Frames(40);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 600.0f / 900.0f, 1e-4f);

    const std::vector<Engine::RectTransform*> stacked = {items[1], items[1]};
    // First and last item share one position, so the span is 0 and the share would be 0 / 0. The
    // view has to stay where the previous scroll left it.
    Utility::ScrollToX(0, stacked, content, scroll, 0.5f);  // no span
    Frames(40);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 600.0f / 900.0f, 1e-4f);
}

namespace {
// Holds at least one parameter of each type the shortcuts set. The two states have no transitions
// between them, so only a reset can lead from Run back to Idle.
constexpr const char* kControllerText = R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Fire", "type": "Trigger"},
                   {"name": "Variant", "type": "Int"}, {"name": "Speed", "type": "Float"},
                   {"name": "Blend", "type": "Float"}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1},
                                                                  {"name": "Run", "length": 1}]}]
})";
}  // namespace

TEST_F(UtilityScene, AnimatorShortcutsSetParametersAndSkipARunningBool) {
    std::string error;
    auto controller = Engine::AnimatorController::FromText(kControllerText, &error);
    // A fatal check that prints the parser's message, since the rest of the test depends on the
    // controller.
    ASSERT_TRUE(controller) << error;
    Engine::Animator* animator = Engine::SceneObject::Create("Body")->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    const std::uint32_t fire = Engine::Animator::StringToHash("Fire");
    const std::uint32_t open = Engine::Animator::StringToHash("Open");

    // One call sets the integer that selects the variant and raises the trigger; the trigger can
    // then be read back like a bool.
    Utility::Animation::SetAnimation(animator, fire, 2, "Variant");
    EXPECT_TRUE(animator->GetBool(fire));
    EXPECT_EQ(animator->GetInt("Variant"), 2);
    Utility::Animation::ResetAnimationTrigger(animator, fire);
    EXPECT_FALSE(animator->GetBool(fire));

    animator->SetBool("Open", true);
    // Open is already true, so the call is skipped as a whole: the variant stays at 2 instead of
    // becoming 5, and a running animation is not changed midway.
    Utility::Animation::SetAnimation(animator, open, 5, "Variant");
    EXPECT_EQ(animator->GetInt("Variant"), 2) << "nothing while the parameter is already true";
    AnimationTools::SetAnimation(animator, fire);  // no integer parameter named
    EXPECT_TRUE(animator->GetBool(fire));

    AnimationTools::SetAnimationSpeed(animator, "Speed", 1.5f);
    AnimationTools::SetAnimationBool(animator, "Open", false);
    AnimationTools::SetAnimationNumber(animator, "Variant", 9);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInt("Variant"), 9);

    animator->Play("Run");
    // An update of zero length lets the state change take hold without moving time on, so the
    // reset starts from Run.
    animator->Update(0.0f);
    AnimationTools::ResetAnimator(animator);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInt("Variant"), 0) << "default parameters after the reset";

    // The value is k / (count - 1). The highest draw gives k = 4 and so 4 / 4 = 1, and must not
    // reach k = 5; the middle draw below gives 2 / 4 = 0.5.
    Engine::Random::SetScript({1.0f});
    Utility::Animation::SetAnimationBlend(animator, "Blend", 5);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1.0f) << "k = 4 of 5 evenly spaced values";
    Engine::Random::SetScript({0.5f});
    Utility::Animation::SetAnimationBlend(animator, "Blend", 5);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    Engine::Random::ClearScript();
    // With a single value the divisor count - 1 is 0, so this case needs an answer of its own. The
    // blend was 0.5 before, so the 0 is really written.
    Utility::Animation::SetAnimationBlend(animator, "Blend", 1);
    EXPECT_EQ(animator->GetFloat("Blend"), 0.0f) << "one value: 0 instead of 0 / 0";

    Utility::Animation::SetAnimation(nullptr, fire);  // a null animator is ignored
    AnimationTools::ResetAnimator(nullptr);
}
