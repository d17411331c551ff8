#pragma once
// Marks a type whose objects carry an id that must be positive and unique among its kind (bank items).
// It has no fields and no effect on behaviour; the check itself runs when a bank loads
// (DataBanks::DataBank::FindIdProblems).

namespace IDValidation {

struct ObjectWithIDAttribute {};

}  // namespace IDValidation
