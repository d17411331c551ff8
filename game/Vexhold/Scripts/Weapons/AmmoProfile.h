#pragma once
// Ammunition. AmmoProfileData is the identity of an ammunition type: a shared configuration asset that a
// gun preset, the inventory's pools and ammunition pickups refer to, compared by identity. AmmoProfile is
// one pool of rounds of a type, owned by the inventory; a firearm keeps a pointer to its pool, so pools are
// held by shared pointer and never move.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/Asset.h"
#include "engine/storage/Fields.h"

namespace Quenra::Vexhold {

class AmmoProfileData : public Engine::Asset {
public:
    AmmoProfileData() = default;
    explicit AmmoProfileData(std::string name) : Name(std::move(name)) {}

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
    }

    // Authored.
    std::string Name;
};

struct AmmoProfile {
    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("amount", amount);
    }

    // Authored.
    std::shared_ptr<AmmoProfileData> data;
    std::int32_t amount = 0;  // rounds in the pool
};

using AmmoProfilePtr = std::shared_ptr<AmmoProfile>;

}  // namespace Quenra::Vexhold

// A pool held by shared pointer is written as the pool's record; reading creates a new pool.
template <>
struct Engine::JsonCodec<Quenra::Vexhold::AmmoProfilePtr> {
    static JsonValue Write(const Quenra::Vexhold::AmmoProfilePtr& value, JsonContext* context) {
        return value ? ToJson(*value, context) : JsonValue();
    }
    static bool Read(const JsonValue& json, Quenra::Vexhold::AmmoProfilePtr& value, JsonContext* context,
                     std::string& error) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        auto pool = std::make_shared<Quenra::Vexhold::AmmoProfile>();
        ReadResult read = FromJson(json, *pool, context);
        if (!read.ok) {
            error = read.error;
            return false;
        }
        value = std::move(pool);
        return true;
    }
};
