// Rectangle placement by anchors, pivot and offsets; writing positions; point conversion; placement of
// copies whose descendants are created before their ancestors.

#include <memory>
#include <string>

#include "engine/core/ObjectReference.h"
#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/storage/Json.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::Vector2;
using Engine::Vector3;

namespace RectTransformTest {

// Activates `target` inside its own creation call, as a screen does when it applies a saved state to an
// inactive part of its template before the parts above that one are created.
class ActivateOnCreate : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> target;
    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

protected:
    void OnCreate() override {
        if (target) target->SetActive(true);
    }
};

}  // namespace RectTransformTest

ENGINE_COMPONENT(RectTransformTest::ActivateOnCreate)

namespace {
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 size;
    Vector2 world;  // the pivot in screen pixels
    Vector2 offsetMin, offsetMax;
};

// The parent panel is 400 x 200 with its centre (and pivot) at (500, 300): it spans (300..700, 200..400).
const PlacementCase kPlacements[] = {
    {"point anchor at the lower left",
     {0, 0},
     {0, 0},
     {0.5f, 0.5f},
     {50, 50},
     {100, 100},
     {100, 100},
     {350, 250},
     {0, 0},
     {100, 100}},
    {"stretched with a 10 px inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     {380, 180},
     {500, 300},
     {10, 10},
     {-10, -10}},
    {"top-right corner, pivot at its own corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {50, 30},
     {50, 30},
     {690, 390},
     {-60, -40},
     {-10, -10}},
    {"bottom strip stretched across",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {0, 40},
     {400, 40},
     {500, 205},
     {0, 5},
     {0, 45}},
    {"middle half, pivot on its left edge",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0, 0.5f},
     {0, 0},
     {10, 60},
     {210, 60},
     {400, 300},
     {0, -30},
     {10, 30}},
};
}  // namespace

class RectPlacement : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas", 0);
        panel = MakeRect("Panel", canvas->Owner(), {500, 300}, {400, 200});
    }
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* panel = nullptr;
};

TEST_F(RectPlacement, AnchorsPivotAndOffsetsGiveTheTableOfSizesAndPositions) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        Engine::RectTransform* r =
            Engine::EnsureRectTransform(Engine::CreateUiObject(c.name, panel->Owner()));
        r->SetPivot(c.pivot);
        r->SetPlacement(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        EXPECT_EQ(r->Size(), c.size);
        EXPECT_EQ(r->Position(), Vector3(c.world.x, c.world.y, 0));
        EXPECT_EQ(r->OffsetMin(), c.offsetMin);
        EXPECT_EQ(r->OffsetMax(), c.offsetMax);

        // Writing the offsets back gives the same placement.
        Engine::RectTransform* copy =
            Engine::EnsureRectTransform(Engine::CreateUiObject("copy", panel->Owner()));
        copy->SetPivot(c.pivot);
        copy->SetAnchors(c.anchorMin, c.anchorMax);
        copy->SetOffsetMin(c.offsetMin);
        copy->SetOffsetMax(c.offsetMax);
        EXPECT_EQ(copy->SizeDelta(), c.sizeDelta);
        EXPECT_EQ(copy->AnchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectPlacement, StretchedChildrenFollowTheirParentsSizeAndKeepTheirOffsets) {
    Engine::RectTransform* fill = Engine::EnsureRectTransform(Engine::CreateUiObject("Fill", panel->Owner()));
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    EXPECT_EQ(fill->Size(), Vector2(360, 140));
    EXPECT_EQ(fill->Position(), Vector3(490, 290, 0));

    panel->SetSizeDelta({600, 400});
    EXPECT_EQ(fill->Size(), Vector2(560, 340));
    EXPECT_EQ(fill->OffsetMin(), Vector2(10, 20));
    Vector3 corners[4];
    fill->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(210, 120, 0));  // panel now spans 200..800 x 100..500
    EXPECT_EQ(corners[2], Vector3(770, 460, 0));
}

TEST_F(RectPlacement, WritingTheWorldPositionMovesTheAnchoredPosition) {
    Engine::RectTransform* marker = MakeRect("Marker", panel->Owner(), {0, 0}, {20, 20});
    marker->SetPosition({640, 360, 0});  // a world-to-screen point written as a position
    EXPECT_EQ(marker->AnchoredPosition(), Vector2(340, 160));
    EXPECT_EQ(marker->Position(), Vector3(640, 360, 0));
    panel->SetAnchoredPosition({600, 300});
    EXPECT_EQ(marker->Position(), Vector3(740, 360, 0));
}

TEST_F(RectPlacement, ScreenPointsConvertIntoRotatedAndScaledRectangles) {
    panel->SetLocalZRotation(90);
    panel->SetLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(panel->ScreenPointToLocalPoint({500, 350}, local));
    EXPECT_NEAR(local.x, 25, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(panel->ContainsScreenPoint({500, 350}));
    EXPECT_TRUE(panel->ContainsScreenPoint({500, 300 + 390}));   // 195 local px along x
    EXPECT_FALSE(panel->ContainsScreenPoint({500 + 210, 300}));  // 105 local px along y

    Engine::RectTransform* other = MakeRect("Other", canvas->Owner(), {100, 100}, {50, 50});
    const Vector2 inOther = panel->LocalPointTo({25, 0}, *other);
    EXPECT_NEAR(inOther.x, 400, 1e-3);
    EXPECT_NEAR(inOther.y, 250, 1e-3);

    panel->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(panel->ScreenPointToLocalPoint({500, 350}, local));
}

TEST_F(RectPlacement, AnImageAddedToAPlainObjectGivesItARectangle) {
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain", panel->Owner());
    EXPECT_EQ(Engine::GetRectTransform(plain), nullptr);
    plain->AddComponent<Engine::Image>();
    Engine::RectTransform* r = Engine::GetRectTransform(plain);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Position(), Vector3(500, 300, 0));
}

TEST_F(RectPlacement, APartActivatedBeforeItsParentIsCreatedStillFillsTheParentsAuthoredSize) {
    // Root -> Switch (200 x 100 at the right edge) -> Off (stretched, inactive in the template). The
    // root's component activates Off while Switch still has the size it had before its creation.
    const char* node = R"({"id": 1, "name": "Root",
        "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                      "sizeDelta": {"x": 0, "y": 0}},
        "components": [{"type": "RectTransformTest::ActivateOnCreate", "target": 3}],
        "children": [{"id": 2, "name": "Switch",
            "transform": {"type": "RectTransform", "anchorMin": {"x": 1, "y": 0.5}, "anchorMax": {"x": 1, "y": 0.5},
                          "pivot": {"x": 1, "y": 0.5}, "anchoredPosition": {"x": -40, "y": 0},
                          "sizeDelta": {"x": 200, "y": 100}},
            "children": [{"id": 3, "name": "Off", "active": false,
                "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0},
                              "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}}]}]})";
    Engine::JsonParseResult parsed = Engine::JsonParse(node);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> authored =
        Engine::ObjectTemplate::FromNode(parsed.value, "switch row", error);
    ASSERT_TRUE(authored) << error;

    Engine::SceneObject* root = Engine::Instantiate(authored.get(), panel->Owner());
    ASSERT_NE(root, nullptr);
    Engine::SceneObject* off = root->Child(0)->Child(0);
    ASSERT_TRUE(off->IsActiveInTree());
    Engine::RectTransform* offRect = Engine::GetRectTransform(off);
    EXPECT_EQ(offRect->Size(), Vector2(200, 100));
    // The panel spans 300..700 x 200..400: the switch's right edge is 40 px inside it.
    Vector3 corners[4];
    offRect->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(460, 250, 0));
    EXPECT_EQ(corners[2], Vector3(660, 350, 0));
}

// A rectangle places itself inside its parent of the moment: after a move to another parent, to a plain
// object and into a parent that gains a rectangle later.
TEST_F(RectPlacement, ARectangleMovedToAnotherParentPlacesItselfInsideTheNewOne) {
    Engine::RectTransform* wide = MakeRect("Wide", canvas->Owner(), {960, 540}, {800, 600});
    Engine::RectTransform* fill = Engine::EnsureRectTransform(Engine::CreateUiObject("Fill", panel->Owner()));
    fill->SetPlacement({0, 0}, {1, 1}, {0, 0}, {-20, -20});
    EXPECT_EQ(fill->Size(), Vector2(380, 180));

    fill->SetParent(wide, false);
    fill->SetSizeDelta({-40, -40});
    EXPECT_EQ(fill->Size(), Vector2(760, 560));
    EXPECT_EQ(fill->Position(), Vector3(960, 540, 0));

    // A plain parent has no rectangle: a region of size zero at its origin.
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain");
    fill->SetParent(plain->GetTransform(), false);
    fill->SetSizeDelta({50, 50});
    EXPECT_EQ(fill->Size(), Vector2(50, 50));
    Engine::RectTransform* grown = Engine::EnsureRectTransform(plain);
    grown->SetSizeDelta({300, 100});
    EXPECT_EQ(fill->Size(), Vector2(350, 150)) << "the parent's new rectangle is the one followed";
}
