// Random picks with scripted draws, the for-each, the vector masks and the scale tweens.

#include "GameAssets/Scripts/Common/Extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/WorldFixture.h"

using Morvent::Extensions;

namespace {

// Draws are scripted as Value01 values; a float range [0, S] maps v to S * v, an integer range [a, b)
// maps v to a + floor(v * (b - a)).
class ScriptedRandom : public ::testing::Test {
protected:
    // The script is static. Cases that check that nothing was drawn leave values behind, which
    // would otherwise feed the next case.
    void TearDown() override { Engine::Random::ClearScript(); }
    Engine::LogCapture log;
};

const std::vector<std::string> kFour{"a", "b", "c", "d"};

}  // namespace

TEST_F(ScriptedRandom, AnUniformPickOfAnEmptyListGivesTheEmptyValueWithoutDrawing) {
    Engine::Random::SetScript({0.5f});
    EXPECT_EQ(Extensions::GetRandom(std::vector<std::string>{}), "");
    // The one scripted value is still there, which proves that the empty list returned before any
    // draw.
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 1);
}

TEST_F(ScriptedRandom, AnUniformPickMapsTheDrawOntoTheElements) {
    // With four elements 0.49 gives floor(1.96) = 1, so "b", and 0.5 gives exactly 2, so "c". A
    // draw of 1.0 would give index 4, one past the end, and must still land on the last element.
    Engine::Random::SetScript({0.0f, 0.49f, 0.5f, 1.0f});
    EXPECT_EQ(Extensions::GetRandom(kFour), "a");
    EXPECT_EQ(Extensions::GetRandom(kFour), "b");
    EXPECT_EQ(Extensions::GetRandom(kFour), "c");
    EXPECT_EQ(Extensions::GetRandom(kFour), "d");
}

struct FloatPickCase {
    std::vector<float> weights;
    float draw01;          // scripted Value01; the draw is sum * draw01
    const char* expected;  // "" for the empty value
};

class FloatWeightedPick : public ScriptedRandom, public ::testing::WithParamInterface<FloatPickCase> {};

// Each row turns its draw into r = S * draw and walks the weights in order. With {1, 1, 1, 1} a
// draw of 0.26 gives r = 1.04, just past the 1 that "a" covers, so "b" wins. With {1, 0, 0, 0, 3}
// the sum is 4 and r = 2 lies beyond all four elements, so the pick is empty although the weights
// are not all zero.
TEST_P(FloatWeightedPick, IntervalsAreClosedEarlierElementsWinBoundariesAndZeroWeightsNeverWin) {
    const FloatPickCase& row = GetParam();
    Engine::Random::SetScript({row.draw01});
    EXPECT_EQ(Extensions::GetRandom(kFour, row.weights), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FloatWeightedPick,
    ::testing::Values(
        // {0, 2, 0, 1}: S = 3.
        FloatPickCase{{0, 2, 0, 1}, 0.0f, "b"},         // r = 0: the zero weight at a = 0 is skipped
        FloatPickCase{{0, 2, 0, 1}, 1.0f / 3.0f, "b"},  // r = 1
        FloatPickCase{{0, 2, 0, 1}, 2.0f / 3.0f, "b"},  // r = 2: the boundary goes to the earlier element
        FloatPickCase{{0, 2, 0, 1}, 0.7f, "d"},         // r = 2.1
        FloatPickCase{{0, 2, 0, 1}, 1.0f, "d"},         // r = 3 = S: the last element with a weight
        FloatPickCase{{1, 1, 1, 1}, 0.25f, "a"},        // r = 1: boundary of a and b
        FloatPickCase{{1, 1, 1, 1}, 0.26f, "b"},
        FloatPickCase{{0, 0, 0, 0}, 0.5f, ""},  // all zero: the empty value
        FloatPickCase{{0, 0, 0, 4}, 0.0f, "d"},
        FloatPickCase{{1, -5, 0, 1}, 0.75f, "d"},    // a negative weight counts as 0: S = 2, r = 1.5
        FloatPickCase{{1, 0, 0, 0, 3}, 0.5f, ""}));  // a weight beyond the list adds to S only: r = 2

struct IntPickCase {
    std::vector<int> weights;
    float draw01;  // scripted Value01; r = 1 + floor(draw01 * S)
    const char* expected;
};

class IntWeightedPick : public ScriptedRandom, public ::testing::WithParamInterface<IntPickCase> {};

// With {1, 0, 3} a draw of 0.24 gives r = 1 + floor(0.96) = 1, so "a", and 0.25 gives r = 2, so
// "c". A draw of 1.0 would give 5, one above S, and must still pick "c". With {2, 2, 2} a draw of
// 0.5 gives r = 4, the second of the two draws that "b" owns.
TEST_P(IntWeightedPick, EachElementOwnsExactlyItsWeightOfTheDrawsOneToS) {
    const IntPickCase& row = GetParam();
    Engine::Random::SetScript({row.draw01});
    const std::vector<std::string> three{"a", "b", "c"};
    EXPECT_EQ(Extensions::GetRandom(three, row.weights), row.expected);
}

// {1, 0, 3}: S = 4, draws 1 -> a; 2, 3, 4 -> c.
INSTANTIATE_TEST_SUITE_P(
    Rows, IntWeightedPick,
    ::testing::Values(IntPickCase{{1, 0, 3}, 0.0f, "a"}, IntPickCase{{1, 0, 3}, 0.24f, "a"},
                      IntPickCase{{1, 0, 3}, 0.25f, "c"}, IntPickCase{{1, 0, 3}, 0.74f, "c"},
                      IntPickCase{{1, 0, 3}, 1.0f, "c"}, IntPickCase{{2, 2, 2}, 0.5f, "b"},
                      IntPickCase{{0, 0, 0}, 0.5f, ""}));

TEST_F(ScriptedRandom, ATooShortWeightListIsLoggedAndPicksNothingWithoutDrawing) {
    // One value for each of the two calls below, so a draw by either would lower the remaining
    // count.
    Engine::Random::SetScript({0.5f, 0.5f});
    // Fewer weights than elements is refused for both weight types. A longer list is accepted, as
    // the row with five weights for four elements shows.
    EXPECT_EQ(Extensions::GetRandom(kFour, std::vector<float>{1, 1}), "");
    EXPECT_EQ(Extensions::GetRandom(kFour, std::vector<int>{1, 1, 1}), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "weights for 4 elements"), 2);
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 2);
}

TEST(ExtensionsForEach, VisitsEveryElementInOrderAndToleratesAnEmptyCallback) {
    std::string seen;
    Extensions::ForEach(kFour, [&](const std::string& s) { seen += s; });
    // A missing callback makes the call do nothing; the text collected by the first call stays as
    // it was.
    Extensions::ForEach<std::string>(kFour, nullptr);
    EXPECT_EQ(seen, "abcd");
}

TEST(ExtensionsMasks, EachMaskZeroesOneComponent) {
    const Engine::Vector3 v{1, 2, 3};
    const Engine::Vector3 xy = Extensions::XY(v);
    const Engine::Vector3 xz = Extensions::XZ(v);
    const Engine::Vector3 yz = Extensions::YZ(v);
    // Three components are compared at once, so a mask that zeroes the right one but disturbs
    // another fails too.
    EXPECT_EQ((std::vector<float>{xy.x, xy.y, xy.z}), (std::vector<float>{1, 2, 0}));
    EXPECT_EQ((std::vector<float>{xz.x, xz.y, xz.z}), (std::vector<float>{1, 0, 3}));
    EXPECT_EQ((std::vector<float>{yz.x, yz.y, yz.z}), (std::vector<float>{0, 2, 3}));
}

class ScaleTweens : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An eighth of a second is exact in binary, so frame counts hit the tween times without
        // rounding: two frames are 0.25 s.
        world->SetFrameTime(0.125f);
        target = Engine::SceneObject::Create("Panel")->GetTransform();
        // A start scale other than 1 shows that the tweens return to the scale they found and not
        // to a fixed unit scale.
        target->SetLocalScale({2, 2, 2});
    }
    float ScaleX() const { return target->LocalScale().x; }
    Engine::Transform* target = nullptr;
};

// The delay of 0.25 s takes two frames and the growth of 0.5 s takes four. After four frames half
// of the growth is done, so the scale is 2 * 0.5 = 1, and after six it is back at 2.
TEST_F(ScaleTweens, AppearStaysAtZeroDuringTheDelayThenGrowsOnUnscaledTimeToExactlyTheStartScale) {
    int completed = 0;
    Engine::Time::SetTimeScale(0.0f);  // a pause stops game time, not this tween
    Extensions::ScaleAppear(
        target, 0.5f, [&] { ++completed; }, Engine::Ease::Linear, 0.25f);
    EXPECT_EQ(ScaleX(), 0.0f) << "zero at once";
    Frames(2);  // 0.25 s: the delay
    EXPECT_EQ(ScaleX(), 0.0f);
    Frames(2);  // 0.5 s: half way
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);
    Frames(2);
    // Compared exactly, unlike the half-way value: the end must be the start scale itself, with no
    // rounding left over.
    EXPECT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(completed, 1);
    // Frames after the end show that the completion call is not repeated.
    Frames(2);
    EXPECT_EQ(completed, 1);
    // The time scale is static and would leave later cases paused.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScaleTweens, DisappearEndsAtZeroOrBackAtTheStartScale) {
    int completed = 0;
    // The third argument chooses the end: false leaves the target at zero, true puts it back at
    // its start scale once it has shrunk.
    Engine::Tween shrink = Extensions::ScaleDisappear(target, 0.25f, false, [&] { ++completed; });
    EXPECT_EQ(ScaleX(), 2.0f) << "no jump at the start";
    // The tween of 0.25 s needs two frames; the third leaves room past the end.
    Frames(3);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_TRUE(shrink.IsComplete());

    // The first tween left the scale at zero. A new value is needed, or going back to the start
    // scale could not be told from staying at zero.
    target->SetLocalScale({3, 3, 3});
    Extensions::ScaleDisappear(target, 0.25f, true, [&] { ++completed; });
    Frames(3);
    EXPECT_EQ(ScaleX(), 3.0f);
    // Both tweens add to the same counter, so 2 means one completion each, whichever way they end.
    EXPECT_EQ(completed, 2);
}

TEST_F(ScaleTweens, ATargetDestroyedDuringTheTweenEndsItWithoutCompletion) {
    int completed = 0;
    Extensions::ScaleAppear(target, 0.25f, [&] { ++completed; });
    Engine::Destroy(target->Owner());
    // Four frames are 0.5 s, twice the length of the tween, so a completion that was still due
    // would have come by now.
    Frames(4);
    EXPECT_EQ(completed, 0);
}

TEST_F(ScaleTweens, ANullTargetIsLoggedAndGivesAnEmptyTween) {
    // The caller gets an empty tween object, so a missing target needs no special case before the
    // result is used.
    EXPECT_TRUE(Extensions::ScaleAppear(nullptr, 0.25f).IsEmpty());
    EXPECT_TRUE(Extensions::ScaleDisappear(nullptr, 0.25f).IsEmpty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "no target"), 2);
}

// The viewport is 400 x 300; the content (centre pivot) is 1000 x 300 with an item 200 right of its
// centre, so the item's centre lies 700 from the content's left edge.
class CentringScroll : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::SceneObject* viewportObject = Engine::CreateUiObject("Viewport", nullptr);
        Engine::GetRectTransform(viewportObject)->SetSizeDelta({400, 300});
        Engine::SceneObject* contentObject = Engine::CreateUiObject("Content", viewportObject);
        content = Engine::GetRectTransform(contentObject);
        content->SetSizeDelta({1000, 300});
        item = Engine::GetRectTransform(Engine::CreateUiObject("Item", contentObject));
        item->SetSizeDelta({100, 100});
        item->SetAnchoredPosition({200, 0});
        // The scroll view sits on the viewport object and the content is that object's child, so
        // the content's parent size is the visible size.
        view = viewportObject->AddComponent<Engine::ScrollView>();
        view->SetContent(content);
    }
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* item = nullptr;
    Engine::ScrollView* view = nullptr;
};

TEST_F(CentringScroll, AnAxisThatScrollsAndOverflowsCentresTheItemAndTheOtherKeepsItsValue) {
    const Engine::Vector2 before = view->NormalizedPosition();
    const Engine::Vector2 p = Extensions::CalculateNormalizedPosition(view, item);
    // To centre the item its 700 must come to the viewport's middle at 200, a shift of 500. The
    // content can shift by 1000 - 400 = 600, so the result is 500 / 600, about 0.833.
    EXPECT_NEAR(p.x, (700.0f - 200.0f) / (1000.0f - 400.0f), 1e-5f);
    EXPECT_EQ(p.y, before.y) << "300 high content fits its 300 high parent";
}

TEST_F(CentringScroll, TheContentScaleCountsAndTheResultIsClampedToOne) {
    // The item is a child of the content, so its distance from the left edge shrinks with the
    // scale too, from 700 to 350.
    content->SetLocalScale({0.5f, 1, 1});  // 500 wide on screen: still larger than 400
    const Engine::Vector2 p = Extensions::CalculateNormalizedPosition(view, item);
    EXPECT_EQ(p.x, 1.0f) << "(700 * 0.5 - 200) / (500 - 400) = 1.5, clamped";
}

TEST_F(CentringScroll, ContentSmallerThanItsParentOrAnAxisThatDoesNotScrollKeepsTheCurrentValues) {
    content->SetLocalScale({0.3f, 1, 1});  // 300 wide: fits
    const Engine::Vector2 before = view->NormalizedPosition();
    Engine::Vector2 p = Extensions::CalculateNormalizedPosition(view, item);
    EXPECT_EQ(p.x, before.x);
    EXPECT_EQ(p.y, before.y);

    // Back at full size the content overflows again, so the switched-off axis is the one reason
    // left for x to stay.
    content->SetLocalScale({1, 1, 1});
    view->SetHorizontal(false);
    p = Extensions::CalculateNormalizedPosition(view, item);
    EXPECT_EQ(p.x, view->NormalizedPosition().x);
}

TEST_F(CentringScroll, AMissingItemIsLoggedAndKeepsThePosition) {
    const Engine::Vector2 p = Extensions::CalculateNormalizedPosition(view, nullptr);
    // The returned value is the view's present position, so a caller that applies it moves
    // nothing.
    EXPECT_EQ(p.x, view->NormalizedPosition().x);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "CalculateNormalizedPosition"), 1);
}
