/*
 * Turns a reverb preset into its name by using the enumerator's value as the table index, so the
 * names must keep the order of the enumeration: StoneCorridor is 14 and picks the entry that opens
 * the third row.
 */
#include "engine/audio/AudioSettings.h"

namespace Engine {

const char* ReverbPresetName(AudioReverbPreset preset) {
    static const char* const kNames[] = {
        "Off",           "Generic",     "PaddedCell", "Room",    "Bathroom",  "Livingroom",      "Stoneroom",
        "Auditorium",    "Concerthall", "Cave",       "Arena",   "Hangar",    "CarpetedHallway", "Hallway",
        "StoneCorridor", "Alley",       "Forest",     "City",    "Mountains", "Quarry",          "Plain",
        "ParkingLot",    "SewerPipe",   "Underwater", "Drugged", "Dizzy",     "Psychotic",
    };
    const int index = static_cast<int>(preset);
    if (index < 0 || index >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "Unknown";
    return kNames[index];
}

}  // namespace Engine
