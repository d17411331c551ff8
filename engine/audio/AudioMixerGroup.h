#pragma once
// A mixing group an audio source may name as its output. Sources accept and keep it; mixing by group is
// not done, so a group has no effect on what is heard.

#include "engine/resources/Asset.h"

namespace Engine {

class AudioMixerGroup : public Asset {};

}  // namespace Engine
