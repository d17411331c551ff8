/*
 * Records the latest marker request and counts the requests; neither the sound flag nor minSize is
 * used.
 */
#include "Vexhold/Scripts/UI/Hitmarker.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Hitmarker)

namespace Quenra::Vexhold {

void Hitmarker::Enable(bool highlight, bool /*sfxOneShot*/, float size) {
    ++shows;
    lastHighlight = highlight;
    lastSize = size > 0.0f ? size : maxSize;
}

}  // namespace Quenra::Vexhold
