#pragma once
// The attachment selection of one gun: the names of the selected sight, magazine, stock, muzzle and laser.
// Declared here with the selection and its copy, which dropped guns and their pickups use; the attachments
// complete this component (multipliers, switching, saved selections).

#include <string>

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class FirearmAttachmentsManager : public Engine::Component {
public:
    FirearmAttachmentsManager() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("sight", sight);
        v("magazine", magazine);
        v("stock", stock);
        v("muzzle", muzzle);
        v("laser", laser);
    }

    // Copies the five selections of `other`.
    void CopyFrom(const FirearmAttachmentsManager& other);

    // Authored: the selected attachment of each kind; empty selects nothing.
    std::string sight;
    std::string magazine;
    std::string stock;
    std::string muzzle;
    std::string laser;
};

}  // namespace Quenra::Vexhold
