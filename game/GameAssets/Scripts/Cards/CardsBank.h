#pragma once
// The item bank of every card, "DataBanks/CardsBank", items in asset order (the order offers are drawn
// from and the collection shows), and the serialisable reference to one of its cards by id.

#include <string_view>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBank.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBankItemID.h"

namespace Morvent::Cards {

class CardsBank : public DataBanks::DataBank<CardsBank, CardConfig> {};

// A card named by its id ({"id": 12}); configuration lists of cards are lists of these.
struct CardID : DataBanks::DataBankItemID<CardsBank, CardConfig> {
    CardID() = default;
    explicit CardID(int id) : DataBankItemID(id) {}
};

// The bank's cards named by `ids`, in order. An id the bank lacks (or a missing bank) is left out and
// logged as an error naming `owner` (the list's asset and field), once per owner and id per process.
std::vector<const CardConfig*> ResolveCards(const std::vector<CardID>& ids, std::string_view owner);

}  // namespace Morvent::Cards
