// The authored weapon preview keeps the limits the weapons screens rely on: one model per weapon of the
// bank in id order, everything on the preview layer, a camera that draws only that layer over a
// transparent clear, the unlock animation hidden until the reveal shows it; no camera of the boot and
// main-menu scenes draws the preview layer; the shop has a tile for every weapon that can be selected, and
// the shop's and the reveal's previews lie apart.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "GameAssets/Scripts/UI/RenderScene/RenderScene.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponRenderScene.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

using Morvent::RenderScene;
using Morvent::Weapons::WeaponRenderScene;

namespace {

// Reads the raw JSON from disk instead of loading an asset, so a test can see what is written in
// the file, including that a field is absent. For "Scenes/Boot" it opens Scenes/Boot.json under
// the resource root.
Engine::JsonValue ReadAsset(const std::string& path) {
    std::string text, reason;
    const auto status =
        Engine::ReadWholeFile(Engine::Resources::Root() + "/" + path + ".json", text, &reason);
    EXPECT_EQ(status, Engine::FileReadStatus::Ok) << path << ": " << reason;
    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    EXPECT_TRUE(parsed.ok) << path << ": " << parsed.error;
    return parsed.value;
}

// Calls `visit` for every object node of a template or scene file.
void ForEachNode(const Engine::JsonValue& node, const std::function<void(const Engine::JsonValue&)>& visit) {
    // A parent is visited before its children, depth first; a node without a "children" entry ends
    // the descent.
    visit(node);
    if (const Engine::JsonValue* children = node.Find("children")) {
        for (std::size_t i = 0; i < children->Size(); ++i) ForEachNode(children->At(i), visit);
    }
}

// The first component of `type` in the file's nodes, or nullptr.
const Engine::JsonValue* FirstComponent(const Engine::JsonValue& root, const std::string& type) {
    // The result points into `root`, so the caller must keep that value alive for as long as it
    // uses the pointer.
    const Engine::JsonValue* found = nullptr;
    ForEachNode(root, [&](const Engine::JsonValue& node) {
        const Engine::JsonValue* components = node.Find("components");
        // Once something is found the loop does nothing for the remaining nodes, so the first
        // match in visiting order is kept. Nodes without components are passed over.
        for (std::size_t i = 0; !found && components && i < components->Size(); ++i) {
            const Engine::JsonValue* t = components->At(i).Find("type");
            if (t && t->AsString() == type) found = &components->At(i);
        }
    });
    return found;
}

}  // namespace

class WeaponPreviewContent : public WorldTest {};

TEST_F(WeaponPreviewContent, ThePreviewHoldsOneModelPerBankWeaponOnThePreviewLayerSeenOnlyByItsCamera) {
    // Drops a bank that an earlier test may have left in the process, so that Instance starts
    // afresh for this test.
    Morvent::Weapons::WeaponsBank::ReleaseInstance();
    const auto* bank = Morvent::Weapons::WeaponsBank::Instance();
    ASSERT_NE(bank, nullptr);
    auto preview = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Preview/WeaponRenderScene");
    ASSERT_NE(preview, nullptr);
    auto* scene = Engine::Instantiate<WeaponRenderScene>(preview.get());
    ASSERT_NE(scene, nullptr);

    // Fatal because the loop below uses the same index for both lists.
    ASSERT_EQ(scene->weapons.size(), bank->Items().size()) << "entry i is the model of weapon id i + 1";
    for (std::size_t i = 0; i < scene->weapons.size(); ++i) {
        SCOPED_TRACE(bank->Items()[i].Title());
        ASSERT_TRUE(scene->weapons[i]);
        EXPECT_FALSE(scene->weapons[i]->GetComponentsInChildren<Engine::Renderer>(true).empty());
    }
    // A std::function is used because the lambda calls itself by name for each child; the check
    // starts with the preview's root object and covers every depth.
    std::function<void(Engine::SceneObject*)> onPreviewLayer = [&](Engine::SceneObject* o) {
        EXPECT_EQ(o->Layer(), RenderScene::RenderSceneLayer) << o->Name();
        for (int i = 0; i < o->ChildCount(); ++i) onPreviewLayer(o->Child(i));
    };
    onPreviewLayer(scene->Owner());

    Engine::Camera* camera = scene->SceneCamera();
    ASSERT_NE(camera, nullptr);
    // Compared for equality and not bit by bit, so a camera that draws the preview layer and any
    // other layer fails as well.
    EXPECT_EQ(camera->CullingMask(), 1u << RenderScene::RenderSceneLayer);
    EXPECT_EQ(camera->ClearMode(), Engine::CameraClear::SolidColor);
    EXPECT_EQ(camera->BackgroundColor().a, 0.0f) << "the screen shows through around the model";
    EXPECT_FALSE(camera->IsMarkedMain());
    ASSERT_TRUE(scene->animationObject);
    // Hidden but present: the next check makes sure that the inactive object holds a particle
    // system to show.
    EXPECT_FALSE(scene->animationObject->IsActive());
    EXPECT_NE(scene->animationObject->GetComponentInChildren<Engine::ParticleSystem>(true), nullptr);

    for (const char* path : {"Scenes/Boot", "Scenes/MainMenu"}) {
        // The "roots" value is copied out because ReadAsset returns a temporary. Find points into
        // that temporary, which is gone at the end of this statement.
        const Engine::JsonValue roots = *ReadAsset(path).Find("roots");
        for (std::size_t r = 0; r < roots.Size(); ++r) {
            ForEachNode(roots.At(r), [&](const Engine::JsonValue& node) {
                const Engine::JsonValue* components = node.Find("components");
                for (std::size_t i = 0; components && i < components->Size(); ++i) {
                    const Engine::JsonValue& c = components->At(i);
                    if (c.Find("type")->AsString() != "Camera") continue;
                    const Engine::JsonValue* mask = c.Find("cullingMask");
                    // Inside the lambda a failed ASSERT leaves only this visit, so the remaining
                    // nodes and the second scene are still examined.
                    ASSERT_NE(mask, nullptr) << path << ": the camera's default mask draws every layer";
                    // The cast to 32 unsigned bits makes a mask written as -1 count as all layers,
                    // so it fails here; the test then looks at the one bit of the preview layer.
                    EXPECT_EQ(
                        static_cast<std::uint32_t>(mask->AsInteger()) & (1u << RenderScene::RenderSceneLayer),
                        0u)
                        << path;
                }
            });
        }
    }
}

TEST_F(WeaponPreviewContent, TheShopHasATileForEverySelectableWeaponAndBothPreviewsLieApart) {
    Morvent::Weapons::WeaponsBank::ReleaseInstance();
    const auto* bank = Morvent::Weapons::WeaponsBank::Instance();
    ASSERT_NE(bank, nullptr);
    // Copied out of the temporary like the scene roots above; `shop` must also stay alive because
    // shopLoader points into it later.
    const Engine::JsonValue shop = *ReadAsset("Screens/WeaponsScreenUI").Find("root");
    // A set, since only the presence of a tile matters; two tiles with the same id count as one.
    std::set<int> tiles;
    ForEachNode(shop, [&](const Engine::JsonValue& node) {
        const Engine::JsonValue* components = node.Find("components");
        for (std::size_t i = 0; components && i < components->Size(); ++i) {
            const Engine::JsonValue& c = components->At(i);
            if (c.Find("type")->AsString() == "WeaponContentUI")
                tiles.insert(static_cast<int>(c.Find("id")->AsInteger()));
        }
    });
    for (const auto& weapon : bank->Items()) {
        // Weapons that are not primary are skipped, so a tile is demanded only for those the
        // player can select.
        if (weapon.IsPrimary()) {
            EXPECT_TRUE(tiles.count(weapon.ID())) << weapon.Title() << " has no tile";
        }
    }

    const Engine::JsonValue reveal = *ReadAsset("Screens/NewWeaponScreenUI").Find("root");
    const Engine::JsonValue preview = *ReadAsset("Templates/Preview/WeaponRenderScene").Find("root");
    const Engine::JsonValue* shopLoader = FirstComponent(shop, "RenderSceneLoader");
    const Engine::JsonValue* revealLoader = FirstComponent(reveal, "RenderSceneLoader");
    ASSERT_NE(shopLoader, nullptr);
    ASSERT_NE(revealLoader, nullptr);
    const Engine::JsonValue* camera = FirstComponent(preview, "Camera");
    ASSERT_NE(camera, nullptr);
    // The absolute difference is taken because either preview may have the larger offset.
    const double apart =
        std::abs(shopLoader->Find("offset")->AsDouble() - revealLoader->Find("offset")->AsDouble());
    // Twice the far plane leaves room between the two previews: with a far plane of 50, for
    // example, offsets of 0 and 100 would fail and 0 and 101 would pass.
    EXPECT_GT(apart, 2 * camera->Find("farClipPlane")->AsDouble())
        << "one preview's camera must not see the other";
}
