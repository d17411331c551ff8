// The card widget: what SetCard shows for each star count, lit stars, the selection frame with its
// appear tween, the locked look, hiding, and clicks forwarded from its button until clicking is disabled.
// The widget is built in code and its authored references are read through a small id table, the way a
// template file would set them.

#include "GameAssets/Scripts/Cards/CardContentUI.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ImageStateSwitcher.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

using Morvent::Cards::CardConfig;
using Morvent::Cards::CardContentUI;
using Morvent::UI::ButtonUI;
using Morvent::UI::ImageStateSwitcher;

namespace {

// Resolves the integer ids of a JSON field list to objects built by the test.
class IdTable : public Engine::ObjectReferenceContext {
public:
    // Holds plain pointers and owns nothing; an id must be entered before a text that uses it is
    // read.
    std::map<int, Engine::EngineObject*> objects;

    Engine::JsonValue WriteReference(const Engine::EngineObject&) override { return Engine::JsonValue(); }
    // A null or a 0 is a valid empty reference and succeeds with a null target. An id that is not
    // in the table fails the read with an error, so a slip in the test's own ids shows up at once.
    bool ReadReference(const Engine::JsonValue& json, Engine::EngineObject*& target,
                       std::string& error) override {
        target = nullptr;
        if (json.IsNull() || (json.IsInteger() && json.AsInteger() == 0)) return true;
        auto found = objects.find(static_cast<int>(json.AsInteger()));
        if (found == objects.end()) {
            error = "unknown id";
            return false;
        }
        target = found->second;
        return true;
    }
};

// A failed assertion here returns from this helper only; the calling SetUp carries on with the
// test marked as failed.
template <class T>
void Read(T& component, const std::string& fields, IdTable& ids) {
    const Engine::ReadResult read = Engine::FromJsonText(fields, component, &ids);
    ASSERT_TRUE(read.ok) << read.error;
}

}  // namespace

// Builds a complete card widget under one root object. The ids are grouped by role: 1 is the root,
// 2 to 4 the labels and the icon, 10 to 14 the stars, 20 to 24 the backgrounds, 30 to 34 the
// footers, and 40 to 42 the selection, normal and locked objects.
class CardContentUITest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        lit = std::make_shared<Engine::Sprite>();
        unlit = std::make_shared<Engine::Sprite>();
        // Stored under paths because the switchers name their sprites by path in the text read
        // below.
        Engine::Resources::Put("Tests/Cards/StarLit", lit);
        Engine::Resources::Put("Tests/Cards/StarUnlit", unlit);

        // Created inactive, so the widget's creation call runs after its references are set, as for a
        // copy of a template.
        root = Engine::SceneObject::Create("Card");
        root->SetActive(false);
        button = root->AddComponent<ButtonUI>();
        group = root->AddComponent<Engine::CanvasGroup>();
        // The table holds the object, not its components: button and canvasGroup both name id 1,
        // and each field gets the component of its own type from the root.
        ids.objects[1] = root;
        titleLabel = Label("Title", 2);
        descriptionLabel = Label("Description", 3);
        Engine::SceneObject* iconObject = Engine::SceneObject::Create("Icon", root);
        icon = iconObject->AddComponent<Engine::Image>();
        ids.objects[4] = iconObject;
        std::string starIds, backgroundIds, footerIds;
        for (int i = 0; i < 5; ++i) {
            Engine::SceneObject* star = Engine::SceneObject::Create("Star" + std::to_string(i), root);
            starImages.push_back(star->AddComponent<Engine::Image>());
            auto* switcher = star->AddComponent<ImageStateSwitcher>();
            // Entered before the read that follows, since the switcher's image field refers to its
            // own star.
            ids.objects[10 + i] = star;
            Read(*switcher,
                 R"({"image": )" + std::to_string(10 + i) +
                     R"(, "activeSprite": "Tests/Cards/StarLit", "inactiveSprite": "Tests/Cards/StarUnlit"})",
                 ids);
            backgrounds.push_back(Engine::SceneObject::Create("Background" + std::to_string(i), root));
            footers.push_back(Engine::SceneObject::Create("Footer" + std::to_string(i), root));
            ids.objects[20 + i] = backgrounds.back();
            ids.objects[30 + i] = footers.back();
            // Puts a comma before every entry but the first, which gives "10, 11, 12, 13, 14" for
            // the stars.
            const std::string sep = i == 0 ? "" : ", ";
            starIds += sep + std::to_string(10 + i);
            backgroundIds += sep + std::to_string(20 + i);
            footerIds += sep + std::to_string(30 + i);
        }
        selection = Object("Selection", 40);
        normal = Object("Normal", 41);
        locked = Object("Locked", 42);
        // Both start hidden, so a test that finds one of them active knows that the widget
        // switched it on.
        locked->SetActive(false);
        selection->SetActive(false);

        // Added last, when every id that its field list uses is in the table.
        widget = root->AddComponent<CardContentUI>();
        Read(*widget,
             R"({"button": 1, "title": 2, "description": 3, "icon": 4, "stars": [)" + starIds +
                 R"(], "backgrounds": [)" + backgroundIds + R"(], "footers": [)" + footerIds +
                 R"(], "selection": 40, "normalState": 41, "lockedState": 42, "canvasGroup": 1})",
             ids);
        root->SetActive(true);
    }
    void TearDown() override {
        // The base fixture is torn down before the sprites leave the resource cache.
        WorldTest::TearDown();
        Engine::Resources::Put("Tests/Cards/StarLit", nullptr);
        Engine::Resources::Put("Tests/Cards/StarUnlit", nullptr);
    }

    // Creates a child of the root and enters it in the table; using an id twice would replace the
    // earlier entry.
    Engine::SceneObject* Object(const std::string& name, int id) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, root);
        ids.objects[id] = object;
        return object;
    }
    Engine::Text* Label(const std::string& name, int id) {
        return Object(name, id)->AddComponent<Engine::Text>();
    }
    // Only the shard count varies between tests; the title and description are the texts that the
    // label checks expect.
    static CardConfig Card(int shards) {
        CardConfig card;
        card.id = 7;
        card.title = "Ice Bullets";
        card.description = "Enemies you hit are slowed.";
        card.shards = shards;
        return card;
    }
    // Sends the whole press in the order down, up, click. The events go straight to the button, so
    // ignoring them while it is not interactable is left to the button itself.
    void Tap() {
        Engine::PointerEventData data;
        button->OnPointerDown(data);
        button->OnPointerUp(data);
        button->OnPointerClick(data);
    }

    IdTable ids;
    std::shared_ptr<Engine::Sprite> lit, unlit;
    Engine::SceneObject* root = nullptr;
    ButtonUI* button = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Text* titleLabel = nullptr;
    Engine::Text* descriptionLabel = nullptr;
    Engine::Image* icon = nullptr;
    // Filled in slot order, the same order as the ids in the widget's lists, so index i means the
    // same slot on both sides.
    std::vector<Engine::Image*> starImages;
    std::vector<Engine::SceneObject*> backgrounds, footers;
    Engine::SceneObject* selection = nullptr;
    Engine::SceneObject* normal = nullptr;
    Engine::SceneObject* locked = nullptr;
    CardContentUI* widget = nullptr;
};

TEST_F(CardContentUITest, ACardShowsOneStarSlotPerShardAndTheBackgroundAndFooterOfItsCount) {
    // One widget goes through all the counts, so each pass also shows that the previous background
    // and footer are switched off. With 3 shards, stars 0 to 2 are active and only background 2
    // and footer 2.
    for (int shards = 1; shards <= 5; ++shards) {
        SCOPED_TRACE(shards);
        const CardConfig card = Card(shards);
        widget->SetCard(&card);
        // The widget gives back the same address, so it refers to the caller's card and not to a
        // copy; the card has to live as long as the widget uses it.
        EXPECT_EQ(widget->Card(), &card);
        EXPECT_EQ(titleLabel->GetText(), "Ice Bullets");
        EXPECT_EQ(descriptionLabel->GetText(), "Enemies you hit are slowed.");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(widget->Stars()[static_cast<std::size_t>(i)]->Owner()->IsActive(), i < shards) << i;
            EXPECT_EQ(backgrounds[static_cast<std::size_t>(i)]->IsActive(), i == shards - 1) << i;
            EXPECT_EQ(footers[static_cast<std::size_t>(i)]->IsActive(), i == shards - 1) << i;
        }
    }
}

TEST_F(CardContentUITest, LitStarsAreTheFirstValueSlots) {
    const CardConfig card = Card(4);
    widget->SetCard(&card);
    // 5 is more than the card's 4 shards: the fifth image is lit all the same, although its slot
    // is hidden, so the value is not cut to the shard count.
    for (int value : {0, 2, 4, 5}) {
        widget->SetStarsActive(value);
        for (int i = 0; i < 5; ++i) {
            // The two sprites are both default-built, so they are told apart by which object they
            // are and not by content.
            EXPECT_EQ(starImages[static_cast<std::size_t>(i)]->GetSprite(), i < value ? lit : unlit)
                << "value " << value << " slot " << i;
        }
    }
}

TEST_F(CardContentUITest, TheSelectionFrameSwitchesAndGrowsBackToItsScale) {
    // A scale other than 1 shows that the frame returns to its own scale and not to a fixed one.
    selection->GetTransform()->SetLocalScale(Engine::Vector3(1.2f, 1.2f, 1.0f));
    widget->SetSelectionActive(true);
    EXPECT_TRUE(selection->IsActive());
    // The tween starts from zero at once, before any frame has run.
    EXPECT_EQ(selection->GetTransform()->LocalScale().x, 0.0f);
    Frames(3);  // 0.05 s: halfway through a second request
    // Repeated while the frame is still small: taking the current scale as the new target would
    // leave it below 1.2 for good.
    widget->SetSelectionActive(true);
    Frames(30);  // 0.5 s, past the 0.25 s tween
    EXPECT_FLOAT_EQ(selection->GetTransform()->LocalScale().x, 1.2f);
    // Switching off takes effect without a tween or a frame.
    widget->SetSelectionActive(false);
    EXPECT_FALSE(selection->IsActive());
}

TEST_F(CardContentUITest, LockingHidingAndClicks) {
    int clicks = 0;
    // The handler holds a reference to the local counter, so no click may reach it after this test
    // body ends.
    widget->Clicked.Add([&] { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 1);

    widget->Lock();
    EXPECT_FALSE(normal->IsActive());
    EXPECT_TRUE(locked->IsActive());
    Tap();
    EXPECT_EQ(clicks, 2) << "a locked tile stays clickable";

    widget->Hide();
    EXPECT_EQ(group->Alpha(), 0.0f);

    widget->DisableClicking();
    EXPECT_FALSE(button->Interactable());
    // The handler is still attached, so the unchanged count shows that the button no longer passes
    // the click on.
    Tap();
    EXPECT_EQ(clicks, 2);
}
