#pragma once
// Base of every item of an item bank (sounds, cards, weapons): an authored record with an integer id,
// unique within its bank and positive for every item a reference is meant to find (0 means "no item").
// A derived item lists its own fields after the base's:
//
//   struct CardConfig : DataBanks::DataBankItem {
//       template <class V> void Fields(V& v) { DataBankItem::Fields(v); v("title", title); ... }
//   };

#include <cstdint>

#include "GameAssets/Scripts/Common/IDValidation/IDPropertyAttribute.h"
#include "GameAssets/Scripts/Common/IDValidation/ObjectWithIDAttribute.h"

namespace DataBanks {

struct DataBankItem : IDValidation::ObjectWithIDAttribute {
    using IdMarker = IDValidation::IDPropertyAttribute;  // `id` is the validated field

    // Saved.
    std::int32_t id = 0;

    int ID() const { return id; }

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }
};

}  // namespace DataBanks
