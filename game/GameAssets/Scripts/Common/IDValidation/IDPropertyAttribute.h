#pragma once
// Marks the id field of a type marked with ObjectWithIDAttribute. No fields, no effect on behaviour.

namespace IDValidation {

struct IDPropertyAttribute {};

}  // namespace IDValidation
