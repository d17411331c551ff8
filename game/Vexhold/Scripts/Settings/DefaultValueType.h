#pragma once
// A setting value of one of four kinds, as a serialisable record. Declared for presets that keep default
// values of their options; nothing reads or writes it yet.

#include <string>

namespace Quenra::Vexhold {

struct DefaultValueType {
    enum class ValueType { Float = 0, Int = 1, String = 2, Bool = 3 };

    ValueType valueType = ValueType::Float;
    float floatValue = 0.0f;
    float intValue = 0.0f;  // kept as a float, whole values only by convention
    std::string stringValue;
    bool boolValue = false;

    template <class V>
    void Fields(V& v) {
        v("valueType", valueType);
        v("floatValue", floatValue);
        v("intValue", intValue);
        v("stringValue", stringValue);
        v("boolValue", boolValue);
    }
};

}  // namespace Quenra::Vexhold
