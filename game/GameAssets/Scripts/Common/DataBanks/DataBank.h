#pragma once
// Base of the item banks: one authored asset per kind at "DataBanks/<simple type name of TBank>"
// (assets/DataBanks/CardsBank.json) holding that kind's items in order. TBank is the concrete bank
// itself, TItem its item type (derived from DataBankItem). The bank is loaded on the first read of
// Instance() and kept for the process; a missing bank gives nullptr and is looked for again on the next
// read. Items never change at run time.
//
//   class CardsBank : public DataBanks::DataBank<CardsBank, CardConfig> {};
//   ENGINE_JSON_ASSET(Morvent::Cards::CardsBank)      // in its .cpp
//   const CardConfig* card = CardsBank::Instance()->GetItem(12);
//
// Id rules: ids are positive and unique within the bank. When a bank loads, every item with an id of 0
// or less and every id used twice is logged as an error naming the bank; the bank still loads, and
// GetItem returns the first item in asset order with the id asked for.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/TypeName.h"
#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace DataBanks {

template <class TBank, class TItem>
class DataBankItemID;

template <class TBank, class TItem>
class DataBank : public Engine::Asset {
public:
    static TBank* Instance() { return SharedInstance().get(); }
    // "DataBanks/" followed by TBank's simple type name.
    static std::string ResourcePath() { return "DataBanks/" + std::string(Morvent::SimpleTypeName<TBank>()); }
    // Forgets the cached bank so the next read loads again. The game never calls it; test fixtures do.
    static void ReleaseInstance() { instance.reset(); }

    const std::vector<TItem>& Items() const { return items; }

    // The first item in asset order whose id is `id`, or nullptr.
    const TItem* GetItem(int id) const {
        for (const TItem& item : items) {
            if (item.ID() == id) return &item;
        }
        return nullptr;
    }

    // One line per broken id rule, in item order: ids of 0 or less, and every later use of an id.
    std::vector<std::string> FindIdProblems() const {
        std::vector<std::string> problems;
        std::map<int, std::size_t> firstUse;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int id = items[i].ID();
            if (id <= 0) {
                problems.push_back("item " + std::to_string(i) + " has id " + std::to_string(id) +
                                   "; ids must be positive");
                continue;
            }
            auto [it, added] = firstUse.emplace(id, i);
            if (!added) {
                problems.push_back("items " + std::to_string(it->second) + " and " + std::to_string(i) +
                                   " share id " + std::to_string(id) + "; lookups find item " +
                                   std::to_string(it->second));
            }
        }
        return problems;
    }

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }

protected:
    DataBank() = default;

    // Saved: the items in asset order.
    std::vector<TItem> items;

private:
    friend class DataBankItemID<TBank, TItem>;

    static const std::shared_ptr<TBank>& SharedInstance() {
        if (!instance) {
            instance = Engine::Resources::Load<TBank>(ResourcePath());
            if (instance) instance->LogIdProblems();
        }
        return instance;
    }
    void LogIdProblems() const {
        for (const std::string& problem : FindIdProblems()) {
            Engine::Log::Error(ResourcePath() + ": " + problem + ".");
        }
    }

    static inline std::shared_ptr<TBank> instance;
};

}  // namespace DataBanks
