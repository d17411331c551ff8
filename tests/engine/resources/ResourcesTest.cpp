/*
 * Tests the asset cache: loading by path and type, references between assets, failures, release of
 * unused assets, and loaders chosen by file extension. The types declared here are described by
 * their Fields functions and registered by macro, and JSON files under the fixtures folder name
 * them. A load gives back the cached object when there is one, so many tests compare pointers to
 * show that an asset is shared. The cache is common to all tests and is cleared before and after
 * each, while the captured log tells a quiet miss from a reported error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/AssetRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"

namespace ResourcesTest {

// A plain value inside a bank, not an asset: it has no path of its own and is written in full
// within the bank's items.
struct BankItem {
    std::string title;
    int weight = 0;
    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("weight", weight);
    }
};

class TestBank : public Engine::Asset {
public:
    std::vector<BankItem> items;
    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

// Has no fields and no registration of its own; it exists so that a load can ask for a base type.
class ParametersBase : public Engine::Asset {};

class TestParameters : public ParametersBase {
public:
    // These defaults differ from the fixture's 4.5, "Arena" and 3, so a field that was not read
    // shows up in the test.
    float speed = 1;
    std::string title = "Default";
    int count = 0;
    std::shared_ptr<TestBank> bank;
    // Has the same type as its owner, so files can refer to one another in a loop.
    std::shared_ptr<TestParameters> other;
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("title", title);
        v("count", count);
        v("bank", bank);
        v("other", other);
    }
};

// Derives from ParametersBase in C++ but is registered without naming it, which lets a test show
// that the untyped lookup goes by the registration.
class OtherParameters : public ParametersBase {
public:
    int level = 0;
    template <class V>
    void Fields(V& v) {
        v("level", level);
    }
};

// Has no Fields and no JSON registration; it is made by the media loader that a test registers.
class TextNote : public Engine::Asset {
public:
    std::string text;
};

}  // namespace ResourcesTest

ENGINE_JSON_ASSET(ResourcesTest::TestBank)
ENGINE_JSON_ASSET_BASES(ResourcesTest::TestParameters, ResourcesTest::ParametersBase)
ENGINE_JSON_ASSET(ResourcesTest::OtherParameters)

namespace Engine {
namespace {

using namespace ResourcesTest;

// Needs no world. GoogleTest builds a new fixture object for each test, so the log capture starts
// anew as well, whereas the cache has to be cleared by hand.
class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(MORVENT_TEST_FIXTURES_DIR "/resources");
        Resources::ClearCache();
    }
    void TearDown() override { Resources::ClearCache(); }

    LogCapture log;
};

TEST_F(ResourcesFixture, JsonAssetLoadsItsFieldsNameAndPath) {
    auto p = Resources::Load<TestParameters>("Parameters/TestParameters");
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->speed, 4.5f);
    EXPECT_EQ(p->title, "Arena");
    EXPECT_EQ(p->count, 3);
    // The name is the last part of the path, without the folder.
    EXPECT_EQ(p->Name(), "TestParameters");
    EXPECT_EQ(p->Path(), "Parameters/TestParameters");
    ASSERT_TRUE(p->bank);
    ASSERT_EQ(p->bank->items.size(), 2u);
    EXPECT_EQ(p->bank->items[1].title, "Second");
    EXPECT_EQ(p->bank->items[1].weight, 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesFixture, AnAssetReferencedFromAnotherIsTheSameObjectAsOneLoadedByPath) {
    auto p = Resources::Load<TestParameters>("Parameters/TestParameters");
    auto bank = Resources::Load<TestBank>("DataBanks/TestBank");
    ASSERT_TRUE(p && bank);
    EXPECT_EQ(p->bank.get(), bank.get());
    EXPECT_EQ(Resources::Load<TestParameters>("Parameters/TestParameters").get(), p.get());
}

TEST_F(ResourcesFixture, WrongTypeGivesEmptyWithoutLoggingAndBasesMatch) {
    // Asking for the wrong type is an ordinary empty result, not an error; the end of the test
    // checks that nothing at all was logged.
    EXPECT_FALSE(Resources::Load<TestBank>("Parameters/TestParameters"));
    EXPECT_TRUE(Resources::Load<ParametersBase>("Parameters/TestParameters"));
    EXPECT_TRUE(Resources::Load<Asset>("Parameters/TestParameters"));
    // The untyped form goes by the registered bases.
    EXPECT_TRUE(Resources::LoadAs("Parameters/TestParameters", typeid(ParametersBase)));
    EXPECT_TRUE(Resources::LoadAs("Parameters/TestParameters", typeid(TestParameters)));
    EXPECT_FALSE(Resources::LoadAs("Parameters/TestParameters", typeid(TestBank)));
    EXPECT_FALSE(Resources::LoadAs("Parameters/Other", typeid(ParametersBase)));  // registered without bases
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ResourcesFixture, MissingPathIsEmptyUncachedAndPutMakesALaterLoadSucceed) {
    EXPECT_FALSE(Resources::Load<TestParameters>("Parameters/Missing"));
    // A miss is not remembered, so an asset put at the same path later is found.
    EXPECT_FALSE(Resources::IsCached("Parameters/Missing"));
    EXPECT_EQ(log.Lines().size(), 0u);

    auto made = std::make_shared<TestParameters>();
    made->count = 42;
    Resources::Put("Parameters/Missing", made);
    auto loaded = Resources::Load<TestParameters>("Parameters/Missing");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.get(), made.get());
    // Put gave the asset its name and path; the code that made it set neither.
    EXPECT_EQ(loaded->Name(), "Missing");
    EXPECT_EQ(loaded->Path(), "Parameters/Missing");

    // Putting null removes the entry, although made and loaded still hold the asset itself.
    Resources::Put("Parameters/Missing", nullptr);
    EXPECT_FALSE(Resources::IsCached("Parameters/Missing"));
}

struct BrokenCase {
    const char* path;
    const char* fault;  // a fragment the error must contain
};

TEST_F(ResourcesFixture, BrokenFilesLogAnErrorNamingTheFileAndTheFaultAndLoadEmpty) {
    // Malformed appears twice, to check the message and the line number. The second round must log
    // its error again, which also shows that a failed load leaves nothing behind in the cache.
    const BrokenCase cases[] = {
        {"Broken/Malformed", "malformed JSON"},
        {"Broken/Malformed", "line 3"},
        {"Broken/WrongField", "speed: expected a number"},
        {"Broken/UnknownType", "unknown asset type 'NoSuchAssetType'"},
        {"Broken/NoType", "missing \"type\""},
        {"Broken/MissingReference", "bank: no asset at 'DataBanks/NotThere'"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        EXPECT_FALSE(Resources::Load<Asset>(c.path));
        EXPECT_FALSE(Resources::IsCached(c.path));
        // An ASSERT, since the next line reads the first log entry and would run past the end of
        // an empty log.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(std::string(c.path) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
}

TEST_F(ResourcesFixture, AReferenceCycleFailsWithAnErrorInsteadOfRecursingForever) {
    EXPECT_FALSE(Resources::Load<TestParameters>("Broken/CycleA"));
    // At least one error, not exactly one, because each file in the loop may add its own while the
    // failure passes back up.
    EXPECT_GE(log.Count(LogLevel::Error, "Broken/CycleA"), 1);
    EXPECT_FALSE(Resources::IsCached("Broken/CycleA"));
}

TEST_F(ResourcesFixture, PathsThatLeaveTheAssetsFolderLoadNothing) {
    // The form of the path decides, not where it would end up: "Parameters/../Parameters/Other"
    // leads back inside the folder and is still refused, as are an empty part and a leading "./".
    for (const char* path :
         {"../resources/Parameters/TestParameters", "/etc/passwd", "Parameters/../Parameters/Other",
          "Parameters//Other", "./Parameters/Other", "C:/x"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_FALSE(Resources::LoadAny(path));
        EXPECT_EQ(log.Count(LogLevel::Error, "leaves the assets folder"), 1);
    }
}

TEST_F(ResourcesFixture, UnreferencedAssetsAreReleasedAndHeldOnesKeepTheirIdentity) {
    auto p = Resources::Load<TestParameters>("Parameters/TestParameters");
    // A raw pointer, so the bank is held only by p and the cache.
    Asset* bank = p->bank.get();
    // The result is dropped at once, which leaves the cache as the only holder.
    Resources::Load<OtherParameters>("Parameters/Other");
    EXPECT_EQ(Resources::ReleaseUnreferenced(), 1);  // Other only
    EXPECT_FALSE(Resources::IsCached("Parameters/Other"));
    EXPECT_EQ(Resources::Load<TestBank>("DataBanks/TestBank").get(), bank);

    // Dropping the holder releases what only it held, in one call.
    p.reset();
    // Two are counted: the parameters, then the bank, which becomes unreferenced only once the
    // parameters are gone.
    EXPECT_EQ(Resources::ReleaseUnreferenced(), 2);
    EXPECT_FALSE(Resources::IsCached("DataBanks/TestBank"));
    EXPECT_TRUE(Resources::Load<TestBank>("DataBanks/TestBank"));
}

TEST_F(ResourcesFixture, MediaLoadersAreChosenByExtension) {
    // Registration lasts for the process, so this flag keeps it to one even when the test is run
    // repeatedly in the same process.
    static bool registered = false;
    if (!registered) {
        registered = true;
        Resources::RegisterMediaAsset(typeid(TextNote), {".txt"},
                                      [](const std::string& /*path*/, const std::string& filePath,
                                         std::string& error) -> std::shared_ptr<Asset> {
                                          if (filePath.find("Note") == std::string::npos) {
                                              // A loader reports failure by filling in error and
                                              // returning null.
                                              error = "not a note";
                                              return nullptr;
                                          }
                                          auto note = std::make_shared<TextNote>();
                                          // Keeps the path of the file, so the test can see that
                                          // the bare "Media/Note" was completed to
                                          // "Media/Note.txt".
                                          note->text = filePath;
                                          return note;
                                      });
    }
    auto bare = Resources::Load<TextNote>("Media/Note");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Name(), "Note");
    EXPECT_NE(bare->text.find("Media/Note.txt"), std::string::npos);
    auto withExtension = Resources::Load<TextNote>("Media/Note.txt");
    ASSERT_TRUE(withExtension);
    // The extension is left out of the name even when the caller gave it in the path.
    EXPECT_EQ(withExtension->Name(), "Note");
    EXPECT_FALSE(Resources::Load<TextNote>("Media/Other.txt"));
}

TEST_F(ResourcesFixture, AssetFieldsAreWrittenAsTheirPathAndNullWithoutOne) {
    auto p = Resources::Load<TestParameters>("Parameters/TestParameters");
    JsonValue json = ToJson(*p);
    EXPECT_EQ(*json.Find("bank"), JsonValue("DataBanks/TestBank"));
    EXPECT_TRUE(json.Find("other")->IsNull());

    TestParameters made;
    made.bank = std::make_shared<TestBank>();  // made in code: no path to write
    EXPECT_TRUE(ToJson(made).Find("bank")->IsNull());

    // Read back: the same object; a reference of the wrong type fails with a reason.
    TestParameters copy;
    // Reading turns the path back into an asset through the cache, which is why the pointer is the
    // same as the original's.
    ASSERT_TRUE(FromJson(json, copy).ok);
    EXPECT_EQ(copy.bank.get(), p->bank.get());
    JsonValue wrong = JsonValue::MakeObject();
    // This path leads to an asset that loads, but it is an OtherParameters and the field holds a
    // TestBank.
    wrong.Set("bank", "Parameters/Other");
    ReadResult r = FromJson(wrong, copy);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("bank: the asset at 'Parameters/Other' is not of the field's type"),
              std::string::npos)
        << r.error;
    // A number is not a path, so the read must fail here too.
    wrong.Set("bank", 5);
    EXPECT_FALSE(FromJson(wrong, copy).ok);
}

}  // namespace
}  // namespace Engine
