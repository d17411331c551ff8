// The service clients: the default analytics client's event file (only after activation, one JSON line
// per event, bounded, never the key), key checks, the default social client's next-frame completion and
// activation count, and installing recording clients.

#include "engine/services/ServiceClients.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceFakes.h"
#include "engine/storage/PersistentData.h"

using Engine::AnalyticsClient;
using Engine::LocalFileAnalyticsClient;
using Engine::LocalSocialClient;
using Engine::ServiceClients;

namespace {

// Well formed: groups of 8, 4, 4, 4 and 12 hexadecimal digits with 4 hyphens make 36 characters.
// The tests also search the stored files for this text.
constexpr const char* kKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The installed clients, the defaults and the data folder are static state, so both ends of a test
// reset them. Otherwise an activated client would carry over into the next test.
class ServiceClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one program.
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A reused process id could meet a folder left by an earlier run. The folder is removed
        // here and not created again.
        std::filesystem::remove_all(folder);
        Engine::PersistentData::SetFolder(folder);
        ServiceClients::ResetDefaultsForTests();
        world = std::make_unique<Engine::World>();
        world->SetFrameTime(1.0f / 60.0f);
        // Gives objects created by the tests a scene to live in, and is the one scene counted
        // later.
        world->CreateScene("Scenes/Boot", "Boot");
    }
    void TearDown() override {
        // Destroying the world first drops completions still waiting in it, before the clients are
        // reset.
        world.reset();
        // Recording clients are locals of a test. If an ASSERT ends that test early, its client is
        // still installed here, and the pointer would dangle into the next test.
        ServiceClients::UseAnalytics(nullptr);
        ServiceClients::UseSocial(nullptr);
        ServiceClients::ResetDefaultsForTests();
        Engine::PersistentData::SetFolder({});
        std::filesystem::remove_all(folder);
    }
    // A file that does not exist gives an empty list, the same as an empty file, so callers can
    // use it before anything was written.
    std::vector<std::string> EventLines() const {
        std::ifstream in(folder / LocalFileAnalyticsClient::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Joins the contents of whatever lies directly in the folder, so a key written to another file
    // is found too. The iterator throws if the folder is missing, so call it after an event was
    // stored.
    std::string AllFileText() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
        return all;
    }

    Engine::LogCapture log;
    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
};

}  // namespace

TEST(AnalyticsKey, OnlyA36CharacterHexadecimalKeyWithHyphensInPlaceIsValid) {
    struct Row {
        const char* key;
        bool valid;
    };
    // The rows with a misplaced hyphen, a "g" or blanks are 36 characters long as well, so a check
    // of the length alone would let them through.
    const Row rows[] = {
        {kKey, true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},    // 35 characters
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},  // 37 characters
        {"0f8fad5bd-9cb-469f-a165-70867728950e", false},   // hyphen out of place
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false},   // not hexadecimal
        {"0f8fad5b d9cb 469f a165 70867728950e", false},
    };
    for (const Row& row : rows) EXPECT_EQ(AnalyticsClient::IsValidKey(row.key), row.valid) << row.key;
}

TEST_F(ServiceClientsTest, TheDefaultAnalyticsClientWritesOneJsonLinePerEventOnlyOnceActivated) {
    AnalyticsClient& analytics = ServiceClients::Analytics();
    // Sent before a key is set, and the next event before activation. Both are dropped, not
    // queued: after activation the file holds just the two later events.
    analytics.SendEvent("too_early", R"({"a":"1"})");
    analytics.Configure(kKey);
    analytics.SendEvent("still_early", R"({"a":"2"})");
    EXPECT_TRUE(EventLines().empty()) << "nothing is kept before activation";

    analytics.Activate();
    analytics.SendEvent("match_started", R"({"plays":"1"})");
    // An ordinary literal, so \n is a real line break here. The expected text below is a raw
    // literal, where \n is the two characters of the JSON escape.
    analytics.SendEvent("odd", "not json\n{\"injected\":1}");

    const std::vector<std::string> lines = EventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"match_started","parameters":{"plays":"1"}})");
    EXPECT_EQ(lines[1], R"({"event":"odd","parameters":"not json\n{\"injected\":1}"})")
        << "a text that is not an object stays one escaped line";
    EXPECT_EQ(AllFileText().find(kKey), std::string::npos) << "the key is never stored";
    // Dropping an early event is silent, and so is wrapping a text that is not JSON.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ServiceClientsTest, AnInvalidKeyIsReportedWithoutItsTextAndKeepsTheClientInactive) {
    LocalFileAnalyticsClient client;
    const std::string badKey = "secret-but-malformed";
    // The flag is kept although the key is refused, as the check of FirstActivationAsUpdate()
    // shows.
    client.Configure(badKey, true);
    client.Activate();
    client.SendEvent("e", "{}");

    EXPECT_FALSE(client.IsConfigured());
    EXPECT_FALSE(client.IsActive());
    EXPECT_TRUE(client.FirstActivationAsUpdate());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    // An error may say that a key is malformed but must not quote it, since a mistyped key can
    // still be mostly a real one.
    for (const Engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(badKey), std::string::npos);
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(ServiceClientsTest, AFullEventFileIsSetAsideAndANewOneBegins) {
    LocalFileAnalyticsClient client;
    client.Configure(kKey);
    client.Activate();
    {
        // SetUp() leaves no folder behind, and an output stream does not create one. The inner
        // block closes the stream, so all bytes are on disk before the client looks at the size.
        std::filesystem::create_directories(folder);
        std::ofstream big(folder / LocalFileAnalyticsClient::kFileName, std::ios::binary);
        // Exactly the limit already counts as full: the next event starts a new file instead of
        // being appended.
        big << std::string(LocalFileAnalyticsClient::kMaxFileBytes, 'x');
    }
    client.SendEvent("after", "{}");

    EXPECT_EQ(std::filesystem::file_size(folder / LocalFileAnalyticsClient::kPreviousFileName),
              LocalFileAnalyticsClient::kMaxFileBytes);
    EXPECT_EQ(EventLines(), std::vector<std::string>{R"({"event":"after","parameters":{}})"});
}

TEST_F(ServiceClientsTest, TheDefaultSocialClientSucceedsAtTheNextFrameAndCountsActivationsAfterwards) {
    // The reference cast throws if the default client is of another type, which ends the test at
    // once.
    auto& social = dynamic_cast<LocalSocialClient&>(ServiceClients::Social());
    std::vector<std::string> trace;
    social.ActivateApp();
    // The early activation is warned about and not counted: three calls are made in all, and the
    // final count is 2.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "before initialisation"), 1);

    social.Initialize([&](bool success) { trace.push_back(success ? "done:true" : "done:false"); });
    EXPECT_TRUE(trace.empty()) << "never inside the call";
    EXPECT_FALSE(social.IsInitialized());

    world->RunFrame();
    EXPECT_EQ(trace, std::vector<std::string>{"done:true"});
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    social.ActivateApp();
    EXPECT_EQ(social.ActivationCount(), 2);
}

TEST_F(ServiceClientsTest, CompletionsRunAtStepSixAfterTheFrameCallsOfTheNextFrame) {
    // A component records its per-frame calls; the completion must come after the next frame's one.
    struct Recorder : Engine::Component {
        std::vector<std::string>* trace = nullptr;
        // Adds a line with the current frame number, which lets the completion be placed between
        // two particular frames.
        void OnFrame() override {
            trace->push_back("frame " + std::to_string(Engine::World::Get().GetClock().frame));
        }
    };
    std::vector<std::string> trace;
    Engine::SceneObject* object = Engine::SceneObject::Create("Recorder");
    object->AddComponent<Recorder>()->trace = &trace;
    world->RunFrame();
    // Read after the frame has run, so it is the number of a finished frame. The request below is
    // thus made between two frames.
    const long long requestedIn = world->GetClock().frame;

    ASSERT_TRUE(ServiceClients::RunNextFrame([&] { trace.push_back("completion"); }));
    world->RunFrames(2);

    // If the request follows frame 1, the trace reads frame 1, frame 2, completion, frame 3.
    const std::vector<std::string> expected = {"frame " + std::to_string(requestedIn),
                                               "frame " + std::to_string(requestedIn + 1), "completion",
                                               "frame " + std::to_string(requestedIn + 2)};
    EXPECT_EQ(trace, expected);
    ASSERT_NE(world->FindObject(ServiceClients::kHostName), nullptr);
    // The host lives in the persistent scene, which SceneCount() leaves out, so unloading ordinary
    // scenes does not take waiting completions along.
    EXPECT_EQ(world->FindObject(ServiceClients::kHostName)->GetScene(), world->PersistentScene());
    EXPECT_EQ(world->SceneCount(), 1) << "the host adds no scene";
}

TEST_F(ServiceClientsTest, EachWorldGetsItsOwnHostAndNoWorldMeansNoCompletion) {
    int runs = 0;
    ASSERT_TRUE(ServiceClients::RunNextFrame([&] { ++runs; }));
    world.reset();
    world = std::make_unique<Engine::World>();
    // Two frames are more than a live completion needs, so a count of zero means it was lost with
    // the first world and not merely late.
    world->RunFrames(2);
    EXPECT_EQ(runs, 0) << "a completion dies with its world";

    ASSERT_TRUE(ServiceClients::RunNextFrame([&] { ++runs; }));
    world->RunFrames(2);
    EXPECT_EQ(runs, 1);

    world.reset();
    // With no world there is no next frame to wait for. False tells the caller that the callback
    // was not accepted.
    EXPECT_FALSE(ServiceClients::RunNextFrame([&] { ++runs; }));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no world is running"), 1);
}

TEST_F(ServiceClientsTest, InstalledRecordingClientsServeUntilRemoved) {
    Engine::RecordingAnalyticsClient analytics;
    Engine::RecordingSocialClient social;
    social.initializeResult = false;
    ServiceClients::UseAnalytics(&analytics);
    ServiceClients::UseSocial(&social);

    ServiceClients::Analytics().Configure(kKey);
    ServiceClients::Analytics().Activate();
    ServiceClients::Analytics().SendEvent("e", R"({"k":"v"})");
    // Starts as true, so reading false later proves that the callback ran and passed on the
    // failure.
    bool answered = true;
    ServiceClients::Social().Initialize([&](bool success) { answered = success; });
    world->RunFrame();
    ServiceClients::Social().ActivateApp();

    EXPECT_EQ(analytics.key, kKey);
    EXPECT_FALSE(analytics.firstActivationAsUpdate) << "the default is off";
    EXPECT_EQ(analytics.activations, 1);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].jsonText, R"({"k":"v"})");
    EXPECT_FALSE(answered);
    // Initialisation answered false, so the activation after it is recorded as ignored.
    EXPECT_EQ(social.ignoredActivations, 1);

    // Null brings the defaults back. It has to happen while the two locals are alive, because they
    // were installed by pointer.
    ServiceClients::UseAnalytics(nullptr);
    ServiceClients::UseSocial(nullptr);
    EXPECT_NE(&ServiceClients::Analytics(), &analytics);
    EXPECT_NE(&ServiceClients::Social(), &social);
}
