#pragma once
// The base of settings presets: a configuration asset that a SettingsManager drives through six hooks
// (created, started, every frame, quit, save, load; all empty here) and that SettingApplier reaches
// through a list of named sections of named options. An option names the preset setter it calls.
//
// Setters are called by name only through CallSetter, which a preset answers from a fixed table of its own
// setters: there is no general call by name, so an authored name can reach nothing else.
//
//   {"type": "SettingsPreset", "sections": [{"name": "Graphics", "options": [
//       {"name": "Frame limit", "functionName": "SetFrameLimit"}]}]}

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/resources/Asset.h"

namespace Quenra::Vexhold {

// One option of a section: what a UI element sets and the setter it calls.
struct SettingOption {
    std::string name = "Option";
    std::string functionName = "Set";  // name of the preset setter
    // Editor only.
    bool foldout = false;
    int selectedFunction = 0;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("functionName", functionName);
        v("foldout", foldout);
        v("selectedFunction", selectedFunction);
    }
};

struct SettingSection {
    SettingSection() = default;
    explicit SettingSection(std::string sectionName) : name(std::move(sectionName)) {}

    std::string name;
    std::vector<SettingOption> options;

    // The first option named `optionName` (exact comparison), or nullptr.
    const SettingOption* GetOption(std::string_view optionName) const;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("options", options);
    }
};

// The value a UI element hands to a setter: a slider's float, a dropdown's int, a toggle's bool.
using SettingValue = std::variant<float, int, bool>;
// "float", "int" or "bool".
const char* SettingValueKindName(const SettingValue& value);

enum class SetterCall {
    Applied,
    UnknownName,  // the preset has no setter of that name
    WrongKind,    // the setter takes another kind of value
};

class SettingsPreset : public Engine::Asset {
public:
    std::vector<SettingSection> sections;
    int currentSelectedSection = 0;  // editor only

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnQuit() {}
    virtual void Save() {}
    virtual void Load() {}

    // Calls the setter named `functionName` with `value` when this preset has one taking that kind of
    // value; changes nothing otherwise. The base has no setters.
    virtual SetterCall CallSetter(std::string_view functionName, const SettingValue& value);
    // The kind of value the named setter takes, or nullptr when there is none.
    virtual const char* SetterKind(std::string_view functionName) const;

    // Writes `message` to the debug log.
    void print(std::string_view message) const;

    template <class V>
    void Fields(V& v) {
        v("sections", sections);
        v("currentSelectedSection", currentSelectedSection);
    }
};

}  // namespace Quenra::Vexhold
