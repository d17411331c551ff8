#pragma once
// Key-by-key comparison of saved JSON with the fixture it was loaded from, for the round trips of stored
// records: a fixture sets every field to a value other than its default, is loaded, saved, compared key by
// key with what was saved, and the saved text loaded and saved again must come out byte-identical.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/Json.h"

namespace JsonRoundTrip {

// The text of a fixture file below the checkout's tests/fixtures/ ("storage/progress.json").
inline std::string ReadFixture(const std::string& path) {
    const std::filesystem::path file = std::filesystem::path(MORVENT_TEST_FIXTURES_DIR) / path;
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Differences between two trees, one line per key path. Scalars are compared by their written text,
// so the float 0.1f written as 0.1 matches the 0.1 read from a file.
inline void Diff(const Engine::JsonValue& expected, const Engine::JsonValue& actual, const std::string& path,
                 std::vector<std::string>& out) {
    if (expected.IsObject() && actual.IsObject()) {
        if (expected.Size() != actual.Size()) out.push_back(path + ": member count differs");
        for (std::size_t i = 0; i < std::min(expected.Size(), actual.Size()); ++i) {
            if (expected.KeyAt(i) != actual.KeyAt(i)) {
                out.push_back(path + ": key " + std::to_string(i) + " is '" + actual.KeyAt(i) +
                              "', expected '" + expected.KeyAt(i) + "'");
                continue;
            }
            Diff(expected.At(i), actual.At(i), path + "." + expected.KeyAt(i), out);
        }
    } else if (expected.IsArray() && actual.IsArray()) {
        if (expected.Size() != actual.Size()) out.push_back(path + ": element count differs");
        for (std::size_t i = 0; i < std::min(expected.Size(), actual.Size()); ++i) {
            Diff(expected.At(i), actual.At(i), path + "[" + std::to_string(i) + "]", out);
        }
    } else if (Engine::JsonWrite(expected) != Engine::JsonWrite(actual)) {
        out.push_back(path + ": " + Engine::JsonWrite(actual) + ", expected " + Engine::JsonWrite(expected));
    }
}

// Keys (at any depth of nested objects) whose fixture value equals the default: a round trip cannot
// catch a field that is lost when its value is the default anyway.
inline void FindDefaults(const Engine::JsonValue& defaults, const Engine::JsonValue& fixture,
                         const std::string& path, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < defaults.Size(); ++i) {
        const std::string& key = defaults.KeyAt(i);
        const Engine::JsonValue* value = fixture.Find(key);
        if (value == nullptr) {
            out.push_back(path + key + " is missing");
        } else if (defaults.At(i).IsObject() && value->IsObject() && defaults.At(i).Size() > 0) {
            FindDefaults(defaults.At(i), *value, path + key + ".", out);
        } else if (Engine::JsonWrite(defaults.At(i)) == Engine::JsonWrite(*value)) {
            out.push_back(path + key + " has its default value");
        }
    }
}

}  // namespace JsonRoundTrip
