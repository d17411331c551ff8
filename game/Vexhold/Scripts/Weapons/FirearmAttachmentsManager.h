#pragma once
// The attachment selection of one gun: the name of the selected sight, magazine, stock, muzzle and laser.
// The gun model holds every possible attachment as a child; each Attachment shows its model and pushes its
// effect only while it is the selected one of its kind.
//
// Multipliers (damage, spread, fireRate, range, muzzleVelocity, recoil, visualRecoil, aimSpeed) are the
// product of the matching percentage / 100 over every attachment behaviour found under the manager whose
// attachment is selected, recomputed on every read; exactly 1 when none is selected or before the
// behaviours are found (before the first frame). fireRate is offered but nothing applies it.
//
// The selection may be kept in the preferences store under the preset's name followed by ".sight",
// ".muzzle", ".magazine" and ".laser" (the stock has no key). In the match flow nothing changes a selection:
// the saving, loading, resetting, counting and switching operations serve selection screens.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Preferences;
}

namespace Quenra::Vexhold {

class AttachementBehavior;
class Firearm;

enum class AttachmentKind { Sight, Magazine, Stock, Laser, Muzzle };

class FirearmAttachmentsManager : public Engine::Component {
public:
    // Authoring aid: a kind and the names of its attachments. Nothing reads it at run time.
    struct AttachmentType {
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("children", children);
        }
        std::string name;
        std::vector<std::string> children;
    };

    template <class V>
    void Fields(V& v) {
        v("attachments", attachments);
        v("EditorOnly_CurrentlySelectedAttachmentType", EditorOnly_CurrentlySelectedAttachmentType);
        v("sight", sight);
        v("magazine", magazine);
        v("stock", stock);
        v("muzzle", muzzle);
        v("laser", laser);
    }

    float damage() const;
    float spread() const;
    float fireRate() const;
    float range() const;
    float muzzleVelocity() const;
    float recoil() const;
    float visualRecoil() const;
    float aimSpeed() const;

    // The four preference keys, only when the firearm and its preset exist. A missing key loads as empty.
    void SaveAttachments();
    void LoadAttachments();
    void DeleteSavedAttachments();
    // Clears the sight, muzzle, laser and magazine selections (not the stock) and deletes the saved keys.
    void ResetAttachments();
    // Copies the five selections of `other`.
    void CopyFrom(const FirearmAttachmentsManager& other);
    // Non-empty selections among sight, muzzle, magazine and laser.
    int GetAttachmentsCount() const;
    // Copy that kind's name from the scene's AttachmentSwitching, when the firearm is alive.
    void SwitchSight();
    void SwitchMuzzle();
    void SwitchMagazine();
    void SwitchStock();
    void SwitchLaser();

    // The selected name of `kind`.
    const std::string& Selection(AttachmentKind kind) const;
    Firearm* TargetFirearm() const { return targetFirearm.Get(); }
    int BehaviorCount() const { return static_cast<int>(behaviors.size()); }

    // The store the selections are kept in (default: the process's preferences store). Tests pass their own.
    static void UseStore(Engine::Preferences& store);

    // Authored.
    std::vector<AttachmentType> attachments;
    int EditorOnly_CurrentlySelectedAttachmentType = 0;
    std::string sight;  // the selected attachment of each kind; empty selects nothing
    std::string magazine;
    std::string stock;
    std::string muzzle;
    std::string laser;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    template <class Read>
    float Product(Read read) const;
    // The key prefix (the preset's name), or empty when there is no firearm or preset.
    std::string KeyPrefix() const;
    static Engine::Preferences& Store();

    Engine::Ref<Firearm> targetFirearm;
    std::vector<Engine::Ref<AttachementBehavior>> behaviors;
    bool subscribed = false;

    static inline Engine::Preferences* store = nullptr;
};

}  // namespace Quenra::Vexhold
