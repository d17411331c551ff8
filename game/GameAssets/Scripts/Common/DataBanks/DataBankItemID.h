#pragma once
// A serialisable reference to one item of the bank TBank, stored as its id alone ({"id": 12}); an id of
// 0 or less names no item. The item found is cached: repeated reads return it without searching again,
// while a reference whose id matches nothing searches on every read. Test IsValid() before use where an
// empty reference is allowed.
//
//   struct AudioID : DataBanks::DataBankItemID<AudioBank, AudioConfig> {};
//   if (sound.IsValid()) Play(sound.Item());

#include <memory>

#include "GameAssets/Scripts/Common/DataBanks/DataBank.h"

namespace DataBanks {

template <class TBank, class TItem>
class DataBankItemID {
public:
    DataBankItemID() = default;
    explicit DataBankItemID(int id) : id(id) {}

    int ID() const { return id; }
    bool IsValid() const { return id > 0; }

    // The referenced item, or nullptr when the bank is missing or has no item with the id.
    const TItem* Item() const {
        if (std::shared_ptr<const TItem> cached = item.lock(); cached && cached->ID() == id)
            return cached.get();
        const std::shared_ptr<TBank>& bank = ::DataBanks::DataBank<TBank, TItem>::SharedInstance();
        const TItem* found = bank ? bank->GetItem(id) : nullptr;
        // The cache shares the bank's lifetime, so it can never outlive the item.
        item = found ? std::shared_ptr<const TItem>(bank, found) : std::shared_ptr<const TItem>();
        return found;
    }

    // A new reference of type T (derived from this reference type) naming `id`.
    template <class T>
    static T Create(int id) {
        T reference;
        reference.id = id;
        return reference;
    }

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }

protected:
    static TBank* DataBank() { return ::DataBanks::DataBank<TBank, TItem>::Instance(); }

    // Saved.
    int id = 0;

private:
    // Not saved: the item last found.
    mutable std::weak_ptr<const TItem> item;
};

}  // namespace DataBanks
