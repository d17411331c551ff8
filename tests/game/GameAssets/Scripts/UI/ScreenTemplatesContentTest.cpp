// The authored screen templates and the boot scene: what the screen framework and the start-up rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "engine/storage/Json.h"

namespace {

// Returns the first entry of the node's own "components" list with this type; children are not
// searched. An entry whose "type" is missing or not a string is passed over, and a node without
// the list gives null. The pointer leads into the caller's JSON, so the asset that owns the node
// has to stay alive while it is used.
const Engine::JsonValue* Component(const Engine::JsonValue& node, const std::string& type) {
    const Engine::JsonValue* list = node.Find("components");
    if (!list) return nullptr;
    for (const Engine::JsonValue& c : list->Items()) {
        if (const Engine::JsonValue* t = c.Find("type"); t && t->IsString() && t->AsString() == type)
            return &c;
    }
    return nullptr;
}

// The state's length (its own, else its clip's) and whether an event named `function` fires at its end.
bool EndsWithEvent(const Engine::AnimatorController& controller, const std::string& state,
                   const std::string& function, std::string& why) {
    for (const Engine::AnimatorLayerData& layer : controller.layers) {
        for (const Engine::AnimatorStateData& s : layer.states) {
            if (s.name != state) continue;
            // The length is settled in three steps: 1.0 by default, then the length of the clip
            // the state names, then the state's own length, which wins. A state of length 0.25 on
            // a clip of 0.5 s is checked against 0.25.
            float length = 1.0f;
            for (const Engine::AnimationClipData& clip : controller.clips) {
                if (clip.name == s.clip) length = clip.length;
            }
            if (s.length) length = *s.length;
            // A looping state is recorded as a failure here, but the search goes on, so the return
            // value speaks only of the event.
            EXPECT_FALSE(s.loop) << state << " must not loop";
            for (const Engine::AnimationEventData& e : s.events) {
                // Times are floats, so the end is matched within 0.0001 s: for a length of 0.25 an
                // event at 0.25 passes and one at 0.2 does not.
                if (e.function == function && e.time >= length - 1e-4f && e.time <= length + 1e-4f)
                    return true;
            }
            // The first state with the name decides; a state of the same name in a later layer is
            // not looked at.
            why = state + " has no event " + function + " at its end (" + std::to_string(length) + " s)";
            return false;
        }
    }
    why = "no state " + state;
    return false;
}

// The screen types of the authored templates: every "Screens/<type>.json", sorted.
std::vector<std::string> AuthoredScreenTypes() {
    std::vector<std::string> types;
    std::error_code ec;
    // With the error code a missing folder gives an empty range instead of an exception, and the
    // count check in the test then reports it.
    for (const auto& entry :
         std::filesystem::directory_iterator(Engine::Resources::Root() + "/Screens", ec)) {
        if (entry.path().extension() == ".json") types.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so sorting makes the failures come in the same order on each
    // machine.
    std::sort(types.begin(), types.end());
    return types;
}

}  // namespace

TEST(ScreenTemplatesContent,
     EveryScreenTemplateHasItsScreenACanvasGroupAndShowHideStatesEndingInTheirEvents) {
    // The capture starts before the first load, so an error logged while a template or its
    // animator controller loads counts in the last check.
    Engine::LogCapture log;
    const std::vector<std::string> types = AuthoredScreenTypes();
    // Without a lower bound an empty folder would let the loop below pass without checking
    // anything.
    EXPECT_GE(types.size(), 10u) << "the templates under " << Engine::Resources::Root() << "/Screens";
    for (const std::string& type : types) {
        // Names the type in each failure of this round, including the loop check inside
        // EndsWithEvent, whose message holds only the state.
        SCOPED_TRACE(type);
        const std::string path = "Screens/" + type;
        std::shared_ptr<Engine::ObjectTemplate> screen =
            Engine::Resources::Load<Engine::ObjectTemplate>(path);
        // A failed ASSERT ends the whole test, so the templates later in the order are then not
        // checked.
        ASSERT_NE(screen, nullptr) << path;
        const Engine::JsonValue& root = screen->RootNode();
        // A root without the "active" key counts as active; only an explicit false fails.
        const Engine::JsonValue* active = root.Find("active");
        EXPECT_TRUE(!active || active->AsBool()) << path << ": the root is active";
        EXPECT_NE(Component(root, type), nullptr) << path;
        EXPECT_NE(Component(root, "CanvasGroup"), nullptr) << path;
        const Engine::JsonValue* animator = Component(root, "Animator");
        ASSERT_NE(animator, nullptr) << path;
        auto controller =
            Engine::Resources::Load<Engine::AnimatorController>(animator->Find("controller")->AsString());
        ASSERT_NE(controller, nullptr) << path;
        // EndsWithEvent fills this only when it returns false, which is the only time the messages
        // below are printed.
        std::string why;
        EXPECT_TRUE(EndsWithEvent(*controller, "Show", "OnScreenShown", why)) << path << ": " << why;
        EXPECT_TRUE(EndsWithEvent(*controller, "Hide", "OnScreenHidden", why)) << path << ": " << why;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(ScreenTemplatesContent, TheBootSceneHoldsOneOfEachServiceAndTheEntryComponentAlone) {
    std::shared_ptr<Engine::SceneAsset> boot = Engine::Resources::Load<Engine::SceneAsset>("Scenes/Boot");
    ASSERT_NE(boot, nullptr);
    std::map<std::string, int> counts;
    // A std::function, because the lambda has to call itself by name to go down the children. It
    // counts components at each depth, while the checks in the loop below look at root objects
    // only.
    std::function<void(const Engine::JsonValue&)> walk = [&](const Engine::JsonValue& node) {
        if (const Engine::JsonValue* list = node.Find("components")) {
            for (const Engine::JsonValue& c : list->Items()) ++counts[c.Find("type")->AsString()];
        }
        if (const Engine::JsonValue* children = node.Find("children")) {
            for (const Engine::JsonValue& child : children->Items()) walk(child);
        }
    };
    for (const Engine::JsonValue& root : boot->Roots().Items()) {
        walk(root);
        if (Component(root, "EnterPoint")) {
            EXPECT_EQ(root.Find("components")->Size(), 1u) << "EnterPoint is alone on its object";
            EXPECT_EQ(root.Find("children"), nullptr);
        }
        if (const Engine::JsonValue* controller = Component(root, "UIController")) {
            // The screens root lies under the controller's own object.
            const std::int64_t screens = controller->Find("screensRoot")->AsInteger();
            bool found = false;
            for (const Engine::JsonValue& child : root.Find("children")->Items()) {
                found = found || child.Find("id")->AsInteger() == screens;
            }
            EXPECT_TRUE(found);
        }
        // The main scene is named by a path string, so a wrong path would show only when the game
        // tries to load it; loading it here finds that early.
        if (const Engine::JsonValue* game = Component(root, "GameController")) {
            EXPECT_NE(Engine::Resources::Load<Engine::SceneAsset>(game->Find("mainScene")->AsString()),
                      nullptr);
        }
    }
    for (const char* type : {"EnterPoint", "UIController", "GameController", "RoutinesHolder", "AudioManager",
                             "AudioListener"}) {
        // Indexing the map adds a zero for a type that was never met, so a missing service fails
        // as 0 against 1, and a doubled one as 2.
        EXPECT_EQ(counts[type], 1) << type;
    }
    EXPECT_EQ(counts["FrameRateLimiter"], 0) << "it would override the start-up frame rate";
}
