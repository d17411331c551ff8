/*
 * Supplies one compile-time table of names that callers index directly or pick from at random. The
 * array is inline, so every source file that includes it shares the same object. Its views point
 * at string literals, which live for the whole run, so a name handed out can be kept without
 * copying.
 */
#pragma once
// The 152 given names shared by BotNames and Names, in a fixed order. Content, not logic: any list of
// short distinct given names serves.

#include <array>
#include <string_view>

namespace Client::DevTools::MyTools {

// The size must match the entries: fifteen rows of ten and one of two make 152. Extra names would
// not compile, while missing ones would leave empty views at the end that a random pick could
// return. Names.h repeats the size in its references.
inline constexpr std::array<std::string_view, 152> kGivenNames = {
    "Aaron",  "Abigail", "Adam",   "Adrian", "Aiden",  "Alan",   "Albert", "Alex",   "Alice",  "Amber",
    "Amelia", "Andrew",  "Anna",   "Anton",  "Archie", "Aria",   "Arthur", "Ashley", "Audrey", "Austin",
    "Ava",    "Basil",   "Bella",  "Ben",    "Blake",  "Bruno",  "Caleb",  "Camila", "Carl",   "Carmen",
    "Carter", "Chloe",   "Chris",  "Clara",  "Colin",  "Connor", "Cora",   "Daisy",  "Damian", "Daniel",
    "Dante",  "David",   "Dean",   "Derek",  "Diana",  "Dylan",  "Edgar",  "Edith",  "Eli",    "Elena",
    "Eliot",  "Ella",    "Elsa",   "Emil",   "Emma",   "Eric",   "Erin",   "Ethan",  "Eva",    "Felix",
    "Fiona",  "Flora",   "Frank",  "Gavin",  "George", "Grace",  "Greta",  "Hannah", "Harry",  "Hazel",
    "Hector", "Helen",   "Henry",  "Hugo",   "Ian",    "Ida",    "Igor",   "Iris",   "Isaac",  "Ivan",
    "Ivy",    "Jack",    "Jade",   "James",  "Jane",   "Jasper", "Jenna",  "Joel",   "John",   "Jonas",
    "Julia",  "Kai",     "Karl",   "Kate",   "Kevin",  "Kira",   "Leah",   "Leo",    "Leon",   "Lily",
    "Linus",  "Liam",    "Lola",   "Lucas",  "Lucy",   "Luke",   "Mabel",  "Maria",  "Mark",   "Marta",
    "Mason",  "Max",     "Maya",   "Mia",    "Milo",   "Mira",   "Nadia",  "Nathan", "Nina",   "Noah",
    "Nora",   "Olga",    "Oliver", "Omar",   "Oscar",  "Owen",   "Paul",   "Pavel",  "Petra",  "Quinn",
    "Ralph",  "Rita",    "Robin",  "Rosa",   "Ruby",   "Ryan",   "Sam",    "Sara",   "Sean",   "Silas",
    "Sofia",  "Stella",  "Tara",   "Theo",   "Tina",   "Victor", "Vera",   "Wade",   "Willow", "Yuri",
    "Zara",   "Zoe",
};

}  // namespace Client::DevTools::MyTools
