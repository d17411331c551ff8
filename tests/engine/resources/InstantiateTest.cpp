/*
 * Tests how object templates read from JSON fixtures, and objects already in a scene, are turned
 * into new scene objects. The component types declared here stand in for game components: Linker
 * carries each kind of reference, while Linker and Recorder append to one shared event list, so a
 * test can compare the exact order of creation and enable calls. Each test loads a template
 * through the Resources cache, instantiates it, then looks at the copy, the event list and the
 * captured log. The list and the cache outlive a single test, so the fixture clears both before
 * each one. Later tests write a live object back to JSON and read it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "tests/support/WorldFixture.h"

namespace InstantiateTest {

// The list is a function-local static, built on first use and kept for the whole process. The
// returned reference is to that one list, so a call can append to it, compare it or clear it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// The template's ammo field names an asset of this type by path. Copies share the asset rather
// than each getting their own, which the tests check by comparing pointers.
class TestAmmo : public Engine::Asset {
public:
    // Zero is what a field missing from the file would leave, so the 30 expected from Data/Ammo
    // can only have come from the file.
    int rounds = 0;
    template <class V>
    void Fields(V& v) {
        v("rounds", rounds);
    }
};

// Has a value but logs no events, so a test can add or count holders without disturbing the
// expected event order.
class Holder : public Engine::Component {
public:
    float amount = 0;
    template <class V>
    void Fields(V& v) {
        v("amount", amount);
    }
};

// Each event carries the label as it stands at the moment of the call. An event with the right
// label therefore also shows that the fields were filled before the call was made.
class Recorder : public Engine::Component {
public:
    std::string label;
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }

protected:
    void OnCreate() override { Events().push_back("create " + label); }
    void OnEnable() override { Events().push_back("enable " + label); }
    void OnDisable() override { Events().push_back("disable " + label); }
};

// References of every kind, and a record of what its creation call saw.
class Linker : public Engine::Component {
public:
    int value = 0;
    std::string note;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Holder> holder;
    Engine::Ref<Engine::SceneObject> self;
    std::shared_ptr<TestAmmo> ammo;
    // Left out of Fields on purpose of the check: it is neither read, written nor copied, so each
    // instance shows what its own OnCreate saw.
    std::string seenAtCreation;

    // The one list of fields serves reading, writing and copying. The strings are the JSON keys,
    // so renaming one breaks the fixtures and the tests that look a key up, such as "target".
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("note", note);
        v("target", target);
        v("holder", holder);
        v("self", self);
        v("ammo", ammo);
    }

protected:
    void OnCreate() override {
        // Unset references become "none" instead of being followed. std::to_string gives a float
        // six decimals, so a holder amount of 12.5 appears as "holder=12.500000".
        seenAtCreation = "value=" + std::to_string(value) + " target=" + (target ? target->Name() : "none") +
                         " holder=" + (holder ? std::to_string(holder->amount) : "none");
        Events().push_back("create linker");
    }
};

// Takes the place of the plain transform on an object; the round-trip test finds it by casting the
// result of GetTransform.
class TestRectTransform : public Engine::Transform {
public:
    float sizeDelta = 0;
    template <class V>
    void Fields(V& v) {
        // The inherited transform fields must be visited too. Without this call the visitor would
        // see sizeDelta alone, and the pose would be neither read nor written.
        Transform::Fields(v);
        v("sizeDelta", sizeDelta);
    }
};

// Has no ENGINE_COMPONENT: cannot be created by name.
class Unregistered : public Engine::Component {};

}  // namespace InstantiateTest

// These names are qualified because the macros stand outside the namespace, yet files use the bare
// name, as in "type": "TestRectTransform".
ENGINE_JSON_ASSET(InstantiateTest::TestAmmo)
ENGINE_COMPONENT(InstantiateTest::Holder)
ENGINE_COMPONENT(InstantiateTest::Recorder)
ENGINE_COMPONENT(InstantiateTest::Linker)
ENGINE_COMPONENT(InstantiateTest::TestRectTransform)

namespace Engine {
namespace {

using namespace InstantiateTest;

// Builds on the world fixture, which supplies the boot scene, the captured log and Frames. The
// base SetUp runs first, and the event list is emptied last, so a test starts with no events from
// setting up.
class InstantiateFixture : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Resources::SetRoot(MORVENT_TEST_FIXTURES_DIR "/scenes");
        Resources::ClearCache();
        Events().clear();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Resources::ClearCache();
    }
    // Uses EXPECT because the ASSERT macros return without a value and so only compile in a
    // function returning void. After a failed load the caller still receives the empty pointer.
    std::shared_ptr<ObjectTemplate> Template(const char* path) {
        auto t = Resources::Load<ObjectTemplate>(path);
        EXPECT_TRUE(t) << path;
        return t;
    }
};

// Two copies of one template are made so that a reference leading into the template or into the
// other copy would show up.
TEST_F(InstantiateFixture, TemplateCopiesResolveReferencesToTheirOwnObjectsBeforeCreationCalls) {
    auto turret = Template("Templates/Turret");
    SceneObject* a = Instantiate(turret);
    SceneObject* b = Instantiate(turret);
    ASSERT_TRUE(a && b);
    for (SceneObject* copy : {a, b}) {
        auto* linker = copy->GetComponent<Linker>();
        ASSERT_TRUE(linker);
        EXPECT_EQ(linker->target.Get(), copy->FindChild("Barrel"));
        EXPECT_EQ(linker->holder.Get(), copy->FindChild("Base")->GetComponent<Holder>());
        EXPECT_EQ(linker->self.Get(), copy);
        // The text was put together inside OnCreate, so it proves that the plain value and both
        // references were already in place when the creation call came.
        EXPECT_EQ(linker->seenAtCreation, "value=7 target=Barrel holder=12.500000");
        EXPECT_EQ(copy->Layer(), 3);
        EXPECT_EQ(copy->GetScene(), boot);
    }
    // Each target was matched to its own copy's Barrel above; here the two copies are also shown
    // not to share one.
    EXPECT_NE(a->GetComponent<Linker>()->target.Get(), b->GetComponent<Linker>()->target.Get());
    // Asset fields are the cached asset itself.
    EXPECT_EQ(a->GetComponent<Linker>()->ammo.get(), Resources::Load<TestAmmo>("Data/Ammo").get());
    EXPECT_EQ(a->GetComponent<Linker>()->ammo->rounds, 30);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(InstantiateFixture, AHeldTemplateKeepsTheAssetsItReferencesThroughARelease) {
    auto turret = Template("Templates/Turret");
    // Kept as a raw pointer so that the test itself does not become an owner and keep the asset
    // alive.
    Asset* ammo = Resources::Load<TestAmmo>("Data/Ammo").get();
    ASSERT_EQ(turret->ReferencedAssets().size(), 1u);
    Resources::ReleaseUnreferenced();
    EXPECT_EQ(Resources::Load<TestAmmo>("Data/Ammo").get(), ammo);
    SceneObject* copy = Instantiate(turret);
    EXPECT_EQ(copy->GetComponent<Linker>()->ammo.get(), ammo);
    // With the template gone, the asset's remaining holder outside the cache is the live copy's
    // Linker.
    turret.reset();
    EXPECT_EQ(Resources::ReleaseUnreferenced(), 1);  // the template; its live copy still holds the asset
    EXPECT_TRUE(Resources::IsCached("Data/Ammo"));
    Destroy(copy);
    // A frame is run after Destroy so that the copy, and with it its hold on the asset, is gone
    // before the release is counted.
    Frames(1);
    EXPECT_EQ(Resources::ReleaseUnreferenced(), 1);
    EXPECT_FALSE(Resources::IsCached("Data/Ammo"));
}

TEST_F(InstantiateFixture, ActiveCopiesGetTheirCallsInDepthFirstPreOrder) {
    Instantiate(Template("Templates/Turret"));
    // Each object is created and enabled before its children, and a child's whole branch is
    // finished before the next sibling: base comes after barrel, and bolt, which is under base,
    // comes last. Linker has no enable event because it does not override OnEnable.
    const std::vector<std::string> expected = {"create linker", "create turret", "enable turret",
                                               "create barrel", "enable barrel", "create base",
                                               "enable base",   "create bolt",   "enable bolt"};
    EXPECT_EQ(Events(), expected);
}

// Changes the live object before copying it, so the copy must take its values from the object as
// it now is and not from the template file.
TEST_F(InstantiateFixture, InScenesCopiesRemapInsideReferencesAndKeepOutsideOnesAndAssets) {
    SceneObject* outside = SceneObject::Create("Outside");
    auto* outsideHolder = outside->AddComponent<Holder>();
    SceneObject* original = Instantiate(Template("Templates/Turret"));
    auto* linker = original->GetComponent<Linker>();
    linker->target = Ref<SceneObject>(outside);
    linker->value = 99;
    auto madeInCode = std::make_shared<TestAmmo>();  // no path: only an in-memory copy can keep it
    madeInCode->rounds = 5;
    linker->ammo = madeInCode;
    original->FindChild("Base")->GetComponent<Holder>()->amount = 44;
    // A second holder on the root: a component reference must keep its exact component, not the first.
    auto* second = original->FindChild("Base")->AddComponent<Holder>();
    second->amount = 55;
    linker->holder = Ref<Holder>(second);

    SceneObject* copy = Instantiate(original);
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponent<Linker>();
    EXPECT_EQ(copied->value, 99);
    EXPECT_EQ(copied->target.Get(), outside);
    EXPECT_EQ(copied->self.Get(), copy);
    EXPECT_EQ(copied->ammo.get(), madeInCode.get());
    SceneObject* copiedBase = copy->FindChild("Base");
    // Base now has two holders, with amounts 44 and 55. The reference was to the second, so in the
    // copy it must lead to index 1; a lookup by type alone would give the first, with 44.
    ASSERT_EQ(copiedBase->GetComponents<Holder>().size(), 2u);
    EXPECT_EQ(copied->holder.Get(), copiedBase->GetComponents<Holder>()[1]);
    EXPECT_FLOAT_EQ(copied->holder->amount, 55);
    EXPECT_FLOAT_EQ(copiedBase->GetComponent<Holder>()->amount, 44);
    EXPECT_EQ(copy->FindChild("Base/Bolt")->GetComponent<Recorder>()->label, "bolt");
    (void)outsideHolder;
}

// Fields can be changed between copying and activation, and the creation call then sees the
// changed value: the label set to "woken" here is the one logged.
TEST_F(InstantiateFixture, AnInactiveCopyHasWritableComponentsAndIsCreatedOnlyWhenActivated) {
    SceneObject* copy = Instantiate(Template("Templates/Sleeper"));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->IsActive());
    EXPECT_TRUE(Events().empty());
    auto* recorder = copy->GetComponent<Recorder>();
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->IsCreated());
    EXPECT_FLOAT_EQ(copy->GetComponent<Holder>()->amount, 1);
    recorder->label = "woken";
    // Running frames must not create an inactive object; only SetActive below does.
    Frames(2);
    EXPECT_TRUE(Events().empty());

    copy->SetActive(true);
    const std::vector<std::string> expected = {"create woken", "enable woken", "create eye", "enable eye"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(InstantiateFixture, PlacementFormsSetParentAndPose) {
    auto turret = Template("Templates/Turret");
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    // Takes index 0 under the parent, so the copy made next has to be added after it at index 1.
    SceneObject::Create("Sibling", parent);

    SceneObject* child = Instantiate(turret, parent);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(child->SiblingIndex(), 1);
    // With a parent and no pose given, the template's pose is kept as a local one: (1, 2, 3) under
    // a parent at (10, 0, 0) is (11, 2, 3) in the world.
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(1, 2, 3));

    // A given position is in world space even with a parent, so the copy must end up at (5, 5, 5)
    // and not at (15, 5, 5).
    SceneObject* placed = Instantiate(turret, Vector3(5, 5, 5), Quaternion::Euler(0, 90, 0), parent);
    EXPECT_EQ(placed->Parent(), parent);
    EXPECT_LT((placed->GetTransform()->Position() - Vector3(5, 5, 5)).Magnitude(), 1e-4f);
    EXPECT_NEAR(placed->GetTransform()->EulerAngles().y, 90, 1e-3);

    SceneObject* rooted = Instantiate(turret, Vector3(0, 1, 0), Quaternion::Identity());
    EXPECT_EQ(rooted->Parent(), nullptr);
    EXPECT_EQ(rooted->GetScene(), boot);
    EXPECT_EQ(rooted->GetTransform()->Position(), Vector3(0, 1, 0));

    SceneObject* plain = Instantiate(turret);
    EXPECT_EQ(plain->GetTransform()->Position(), Vector3(1, 2, 3));

    // An in-scene child copied without a parent appears where the original is.
    SceneObject* copyOfChild = Instantiate(child);
    EXPECT_EQ(copyOfChild->Parent(), nullptr);
    EXPECT_LT((copyOfChild->GetTransform()->Position() - Vector3(11, 2, 3)).Magnitude(), 1e-4f);
}

TEST_F(InstantiateFixture, TypedFormReturnsTheRootComponentOrLogsWhenMissing) {
    auto turret = Template("Templates/Turret");
    Linker* linker = Instantiate<Linker>(turret);
    ASSERT_TRUE(linker);
    EXPECT_EQ(linker->Owner()->Name(), "Turret");
    // Only the root is searched: Base has a Holder, yet the result is null and an error is logged.
    Holder* holder = Instantiate<Holder>(turret, nullptr);  // the root has none (its child does)
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "has no Holder on its root"), 1);
    // The cast picks the template form, since a bare nullptr would fit the scene object form as
    // well.
    EXPECT_EQ(Instantiate(static_cast<ObjectTemplate*>(nullptr)), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "no template"), 1);
}

TEST_F(InstantiateFixture, UnknownComponentTypeIsSkippedWithAnErrorNamingTheFileAndTheType) {
    auto mixed = Template("Templates/WithUnknown");
    ASSERT_TRUE(mixed);
    // The error comes from loading, before any copy exists. The counts here and the total of one
    // at the end show that a single message names both the file and the type.
    EXPECT_EQ(log->Count(LogLevel::Error, "unknown component type 'NoSuchComponent'"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Templates/WithUnknown.json"), 1);
    SceneObject* copy = Instantiate(mixed);
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->GetComponent<Holder>()->amount, 2);
    EXPECT_EQ(copy->GetComponent<Linker>()->value, 3);
    // Skipping the unknown component must not upset references between the ones that remain.
    EXPECT_EQ(copy->GetComponent<Linker>()->holder.Get(), copy->GetComponent<Holder>());
    EXPECT_EQ(copy->Components().size(), 3u);   // transform, holder, linker
    EXPECT_EQ(log->Count(LogLevel::Error), 1);  // the copy logs nothing again
}

TEST_F(InstantiateFixture, BrokenTemplatesFailToLoadWithAnErrorNamingTheFileAndTheFault) {
    // A template path without its extension, and a piece of text the one logged error must
    // contain.
    struct Case {
        const char* path;
        const char* fault;
    };
    const Case cases[] = {
        {"Templates/Malformed", "malformed JSON: parse error at line 5"},
        {"Templates/WrongField", "object 'Root/Child', component Holder: amount: expected a number"},
        {"Templates/BadReference", "component Linker: target: no object with id 9 in this file"},
        {"Templates/DuplicateId", "object 'Root/Again': id 1 is used by another object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case so that the count of one and the first line belong to this file
        // alone.
        log->Clear();
        EXPECT_FALSE(Resources::Load<ObjectTemplate>(c.path));
        // Must be an ASSERT, because the next line indexes the first log entry. A failure here
        // ends the test, leaving the later cases unrun.
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        const std::string& line = log->Lines()[0].text;
        EXPECT_NE(line.find(std::string(c.path) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
}

// Goes from file to object to text, then from that text to a second object and to text again.
// Comparing the two texts catches anything lost or reordered on the way.
TEST_F(InstantiateFixture, ObjectFilesRoundTripByteIdentical) {
    SceneObject* first = Instantiate(Template("Templates/Panel"));
    ASSERT_TRUE(first);
    auto* rect = dynamic_cast<TestRectTransform*>(first->GetTransform());
    ASSERT_TRUE(rect);
    // 120.25, like the 0.125 looked for below, is exact in binary floating point, so its written
    // form has no rounding digits.
    EXPECT_FLOAT_EQ(rect->sizeDelta, 120.25f);
    auto* linker = first->GetComponent<Linker>();
    EXPECT_FALSE(linker->IsEnabled());
    EXPECT_EQ(linker->note, "a \"quoted\" note");
    EXPECT_FALSE(first->FindChild("Label")->IsActive());
    EXPECT_EQ(first->FindChild("Label")->Layer(), 7);

    const std::string text = JsonWrite(ToObjectNode(first), JsonStyle::Pretty);
    // Every authored value survives in the written form.
    for (const char* fragment :
         {"\"type\": \"TestRectTransform\"", "\"sizeDelta\": 120.25", "\"enabled\": false", "\"value\": -4",
          "\"ammo\": \"Data/Ammo\"", "\"amount\": 0.125", "\"layer\": 7", "\"name\": \"Glow\""}) {
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
    }

    JsonParseResult parsed = JsonParse(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    auto again = ObjectTemplate::FromNode(parsed.value, "round trip", error);
    ASSERT_TRUE(again) << error;
    SceneObject* second = Instantiate(again);
    ASSERT_TRUE(second);
    EXPECT_EQ(JsonWrite(ToObjectNode(second), JsonStyle::Pretty), text);
    // Equal text alone would not show that references work, so the target must also resolve to the
    // second object's own Icon.
    EXPECT_EQ(second->GetComponent<Linker>()->target.Get(), second->FindChild("Icon"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(InstantiateFixture, WritingLeavesOutUnregisteredComponentsAndOutsideReferences) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* root = Instantiate(Template("Templates/Turret"));
    root->AddComponent<Unregistered>();
    root->GetComponent<Linker>()->target = Ref<SceneObject>(outside);
    JsonValue node = ToObjectNode(root);
    EXPECT_EQ(log->Count(LogLevel::Error, "is not registered with ENGINE_COMPONENT"), 1);
    // Linker, at index 0, and Recorder are left; the transform is not counted in this array.
    EXPECT_EQ(node.Find("components")->Size(), 2u);
    // A reference to an object outside the written tree has no id there, so it is written as 0.
    EXPECT_EQ(*node.Find("components")->At(0).Find("target"), JsonValue(0));
    // Copies leave it out too, and keep everything else.
    log->Clear();
    SceneObject* copy = Instantiate(root);
    EXPECT_EQ(log->Count(LogLevel::Error, "is not registered with ENGINE_COMPONENT"), 1);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    // A copy made in memory can keep the outside reference that the written form had to drop.
    EXPECT_EQ(copy->GetComponent<Linker>()->target.Get(), outside);
}

TEST_F(InstantiateFixture, ReferencesOutsideAnObjectFileContextReadAndWriteAsNull) {
    SceneObject* root = Instantiate(Template("Templates/Turret"));
    const ComponentType* type = TypeRegistry::Of(typeid(Linker));
    JsonValue fields;
    // The null argument means there is no object file whose ids could stand for scene objects, so
    // such references are written as null. Asset fields need no ids and still go by path.
    type->writeFields(*root->GetComponent<Linker>(), fields, nullptr);
    EXPECT_TRUE(fields.Find("target")->IsNull());
    // A bare component that belongs to no object is enough here, as only its fields are read.
    Linker other;
    std::string error;
    ASSERT_TRUE(type->readFields(fields, other, nullptr, error)) << error;
    EXPECT_FALSE(other.target);
    EXPECT_EQ(other.ammo.get(), root->GetComponent<Linker>()->ammo.get());
}

}  // namespace
}  // namespace Engine
