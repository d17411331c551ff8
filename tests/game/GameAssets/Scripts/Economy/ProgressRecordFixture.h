#pragma once
// A progress record of its own per test: a preferences store in a fresh temporary folder, a log capture,
// helpers that read the stored record and tell whether it was written, and a recorder of bus events.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/log/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"

class ProgressRecordTest : public ::testing::Test {
protected:
    static constexpr const char* kUntouched = "untouched";

    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-progress-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        OpenStore();
    }
    void TearDown() override {
        // A match made by the test is not left to the next one.
        Morvent::Matchmaking::Matchmaker::ResetForTests();
        Morvent::Saves::SavesManager::Unload();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    // (Re)opens the store from its file, as a new run of the game would, and forgets the loaded record.
    void OpenStore() {
        Morvent::Saves::SavesManager::Unload();
        store = std::make_unique<Engine::Preferences>(folder);
        Morvent::Saves::SavesManager::UseStore(*store);
    }
    // Forgets the record and empties the store: the next read gives a new record.
    void ResetRecord() {
        Morvent::Saves::SavesManager::Unload();
        store->DeleteAll();
        store->Flush();
        Morvent::Saves::SavesManager::UseStore(*store);
    }
    Morvent::Saves::SavesManager& Record() { return Morvent::Saves::SavesManager::Instance(); }

    std::string Stored() const { return store->GetString("Progress"); }
    // The compact text of one root field of the stored record ("" when nothing is stored).
    std::string StoredField(const std::string& key) const {
        const Engine::JsonParseResult parsed = Engine::JsonParse(Stored());
        if (!parsed.ok) return "";
        const Engine::JsonValue* field = parsed.value.Find(key);
        return field != nullptr ? Engine::JsonWrite(*field) : "";
    }
    // Replaces the stored text with a marker, so a later write can be told from no write.
    void MarkStored() { store->SetString("Progress", kUntouched); }
    bool WrittenSinceMark() const { return Stored() != kUntouched; }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
    Engine::LogCapture log;
};

// Sets the field `name` of a record (a component's authored field, say) through its Fields list, as a
// scene file would: SetField(*mark, "canvasGroup", Engine::Ref<Engine::CanvasGroup>(group)).
template <class Value>
struct FieldSetter {
    std::string_view name;
    const Value& value;
    template <class F>
    void operator()(std::string_view fieldName, F& field) {
        if constexpr (std::is_assignable_v<F&, const Value&>) {
            if (fieldName == name) field = value;
        }
    }
};
template <class Record, class Value>
void SetField(Record& record, std::string_view name, const Value& value) {
    FieldSetter<Value> setter{name, value};
    record.Fields(setter);
}

// Records every raise of one bus event while it lives.
template <class... Args>
class EventRecorder {
public:
    explicit EventRecorder(Morvent::BusEvent<Args...>& event) : event(event) {
        token = event.AddListener([this](Args... args) { calls.emplace_back(args...); });
    }
    ~EventRecorder() { event.RemoveListener(token); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count() const { return static_cast<int>(calls.size()); }

    std::vector<std::tuple<Args...>> calls;

private:
    Morvent::BusEvent<Args...>& event;
    typename Morvent::BusEvent<Args...>::Token token = 0;
};
