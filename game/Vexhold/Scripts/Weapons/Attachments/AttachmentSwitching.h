#pragma once
// The scene's attachment switcher: it holds the names chosen for each kind and broadcasts every change to
// the guns' attachments managers. One per scene: a second one removes its own object when created.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class AttachmentSwitching : public Engine::Component {
public:
    AttachmentSwitching() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("sight", sight);
        v("muzzle", muzzle);
        v("magazine", magazine);
        v("stock", stock);
        v("laser", laser);
    }

    static AttachmentSwitching* Instance() { return instance.Get(); }

    // Store the name for that kind, raise OnSwitch, then the kind's own notification.
    void SwitchSight(const std::string& name);
    void SwitchMuzzle(const std::string& name);
    void SwitchMagazine(const std::string& name);
    void SwitchStock(const std::string& name);
    void SwitchLaser(const std::string& name);

    static inline Engine::Event<> OnSwitch;
    static inline Engine::Event<> OnSightSwitch;
    static inline Engine::Event<> OnMuzzleSwitch;
    static inline Engine::Event<> OnMagazineSwitch;
    static inline Engine::Event<> OnStockSwitch;
    static inline Engine::Event<> OnLaserSwitch;

    std::string sight;
    std::string muzzle;
    std::string magazine;
    std::string stock;
    std::string laser;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<AttachmentSwitching> instance;
};

}  // namespace Quenra::Vexhold
