/*
 * Turns the attachment names selected on a gun into combined multipliers, and keeps those names in
 * step with selection screens and the preferences store. The first frame finds the firearm and
 * gathers the attachment behaviours below the manager; each multiplier getter then runs over that
 * list through Product. While enabled, the manager listens to the switch events and copies the
 * chosen name into its own string. Saving, loading and deleting build their keys from the preset's
 * name, so they do nothing until the first frame has found the firearm.
 */
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"

#include "Vexhold/Scripts/Weapons/Attachments/AttachementBehavior.h"
#include "Vexhold/Scripts/Weapons/Attachments/AttachmentSwitching.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/storage/Preferences.h"

ENGINE_COMPONENT(Quenra::Vexhold::FirearmAttachmentsManager)

namespace Quenra::Vexhold {

// ---- Multipliers -----------------------------------------------------------------------------------

template <class Read>
float FirearmAttachmentsManager::Product(Read read) const {
    // Starting from 1 keeps an empty list neutral. With two behaviours in use that read 1.1 and
    // 0.8, the result is 1 x 1.1 x 0.8 = 0.88. References that no longer resolve are skipped.
    float product = 1.0f;
    for (const auto& ref : behaviors) {
        const AttachementBehavior* behavior = ref.Get();
        if (behavior != nullptr && behavior->IsUsed()) product *= read(*behavior);
    }
    return product;
}

float FirearmAttachmentsManager::damage() const {
    return Product([](const AttachementBehavior& b) { return b.Damage(); });
}
float FirearmAttachmentsManager::spread() const {
    return Product([](const AttachementBehavior& b) { return b.Spread(); });
}
float FirearmAttachmentsManager::fireRate() const {
    return Product([](const AttachementBehavior& b) { return b.FireRate(); });
}
float FirearmAttachmentsManager::range() const {
    return Product([](const AttachementBehavior& b) { return b.Range(); });
}
float FirearmAttachmentsManager::muzzleVelocity() const {
    return Product([](const AttachementBehavior& b) { return b.MuzzleVelocity(); });
}
float FirearmAttachmentsManager::recoil() const {
    return Product([](const AttachementBehavior& b) { return b.Recoil(); });
}
float FirearmAttachmentsManager::visualRecoil() const {
    return Product([](const AttachementBehavior& b) { return b.VisualRecoil(); });
}
float FirearmAttachmentsManager::aimSpeed() const {
    return Product([](const AttachementBehavior& b) { return b.AimSpeed(); });
}

// ---- Life cycle ------------------------------------------------------------------------------------

void FirearmAttachmentsManager::OnFirstFrame() {
    targetFirearm = Engine::Ref<Firearm>(Owner()->GetComponent<Firearm>());
    // A behaviour listed twice would have its factor multiplied in twice, so the list is rebuilt
    // from empty.
    behaviors.clear();
    for (AttachementBehavior* behavior : Owner()->GetComponentsInChildren<AttachementBehavior>()) {
        // Enabled state is tested only here: a behaviour enabled later is not added, and one
        // disabled later stays in the list, where IsUsed alone decides whether it counts.
        if (behavior->IsEnabled()) behaviors.emplace_back(behavior);
    }
}

// The events belong to the class, not to one gun, so every enabled manager hears each switch. Each
// Add here needs its matching Remove in OnDisable, or the event would keep a listener that is
// disabled or gone.
void FirearmAttachmentsManager::OnEnable() {
    AttachmentSwitching::OnSightSwitch.Add(this, &FirearmAttachmentsManager::SwitchSight);
    AttachmentSwitching::OnMuzzleSwitch.Add(this, &FirearmAttachmentsManager::SwitchMuzzle);
    AttachmentSwitching::OnMagazineSwitch.Add(this, &FirearmAttachmentsManager::SwitchMagazine);
    AttachmentSwitching::OnStockSwitch.Add(this, &FirearmAttachmentsManager::SwitchStock);
    AttachmentSwitching::OnLaserSwitch.Add(this, &FirearmAttachmentsManager::SwitchLaser);
    subscribed = true;
}

void FirearmAttachmentsManager::OnDisable() {
    if (!subscribed) return;
    AttachmentSwitching::OnSightSwitch.Remove(this, &FirearmAttachmentsManager::SwitchSight);
    AttachmentSwitching::OnMuzzleSwitch.Remove(this, &FirearmAttachmentsManager::SwitchMuzzle);
    AttachmentSwitching::OnMagazineSwitch.Remove(this, &FirearmAttachmentsManager::SwitchMagazine);
    AttachmentSwitching::OnStockSwitch.Remove(this, &FirearmAttachmentsManager::SwitchStock);
    AttachmentSwitching::OnLaserSwitch.Remove(this, &FirearmAttachmentsManager::SwitchLaser);
    subscribed = false;
}

// ---- Selection -------------------------------------------------------------------------------------

const std::string& FirearmAttachmentsManager::Selection(AttachmentKind kind) const {
    switch (kind) {
        case AttachmentKind::Sight:
            return sight;
        case AttachmentKind::Magazine:
            return magazine;
        case AttachmentKind::Stock:
            return stock;
        case AttachmentKind::Laser:
            return laser;
        case AttachmentKind::Muzzle:
            return muzzle;
    }
    // Reached only by a value outside the enum. A new kind needs its own case above, otherwise it
    // reads the sight's name.
    return sight;
}

// Copies names only: the firearm, the behaviour list and the saved keys of this manager stay as
// they are.
void FirearmAttachmentsManager::CopyFrom(const FirearmAttachmentsManager& other) {
    sight = other.sight;
    magazine = other.magazine;
    stock = other.stock;
    muzzle = other.muzzle;
    laser = other.laser;
}

int FirearmAttachmentsManager::GetAttachmentsCount() const {
    int count = 0;
    // The stock is not counted, so a gun with a sight and a stock selected gives 1.
    for (const std::string* name : {&sight, &muzzle, &magazine, &laser}) {
        if (!name->empty()) ++count;
    }
    return count;
}

void FirearmAttachmentsManager::SwitchSight() {
    const AttachmentSwitching* switcher = AttachmentSwitching::Instance();
    // Before the first frame there is no target firearm, so an early switch event leaves the name
    // unchanged. The new name lives in memory until SaveAttachments writes it.
    if (targetFirearm.IsAlive() && switcher != nullptr) sight = switcher->sight;
}
void FirearmAttachmentsManager::SwitchMuzzle() {
    const AttachmentSwitching* switcher = AttachmentSwitching::Instance();
    if (targetFirearm.IsAlive() && switcher != nullptr) muzzle = switcher->muzzle;
}
void FirearmAttachmentsManager::SwitchMagazine() {
    const AttachmentSwitching* switcher = AttachmentSwitching::Instance();
    if (targetFirearm.IsAlive() && switcher != nullptr) magazine = switcher->magazine;
}
void FirearmAttachmentsManager::SwitchStock() {
    const AttachmentSwitching* switcher = AttachmentSwitching::Instance();
    if (targetFirearm.IsAlive() && switcher != nullptr) stock = switcher->stock;
}
void FirearmAttachmentsManager::SwitchLaser() {
    const AttachmentSwitching* switcher = AttachmentSwitching::Instance();
    if (targetFirearm.IsAlive() && switcher != nullptr) laser = switcher->laser;
}

// ---- Saved selection -------------------------------------------------------------------------------

void FirearmAttachmentsManager::UseStore(Engine::Preferences& value) {
    // One pointer serves all managers and does not own the store, so the store must outlive its
    // use here.
    store = &value;
}

Engine::Preferences& FirearmAttachmentsManager::Store() {
    return store != nullptr ? *store : Engine::Preferences::Default();
}

std::string FirearmAttachmentsManager::KeyPrefix() const {
    const Firearm* firearm = targetFirearm.Get();
    if (firearm == nullptr || firearm->Preset() == nullptr) return {};
    // Guns whose presets carry the same name share one saved selection.
    return firearm->Preset()->Name;
}

void FirearmAttachmentsManager::SaveAttachments() {
    // Checked before KeyPrefix because an empty prefix would give bare keys such as ".sight",
    // common to every gun without a preset.
    if (targetFirearm.Get() == nullptr || targetFirearm->Preset() == nullptr) return;
    const std::string prefix = KeyPrefix();
    Engine::Preferences& prefs = Store();
    // A preset named "Rifle" saves under "Rifle.sight". An empty selection is written too,
    // replacing an older saved name.
    prefs.SetString(prefix + ".sight", sight);
    prefs.SetString(prefix + ".muzzle", muzzle);
    prefs.SetString(prefix + ".magazine", magazine);
    prefs.SetString(prefix + ".laser", laser);
    prefs.Flush();
}

void FirearmAttachmentsManager::LoadAttachments() {
    if (targetFirearm.Get() == nullptr || targetFirearm->Preset() == nullptr) return;
    const std::string prefix = KeyPrefix();
    const Engine::Preferences& prefs = Store();
    // Loading replaces the current names even when nothing was saved, which leaves these four
    // empty; the stock keeps its value.
    sight = prefs.GetString(prefix + ".sight");
    muzzle = prefs.GetString(prefix + ".muzzle");
    magazine = prefs.GetString(prefix + ".magazine");
    laser = prefs.GetString(prefix + ".laser");
}

void FirearmAttachmentsManager::DeleteSavedAttachments() {
    if (targetFirearm.Get() == nullptr || targetFirearm->Preset() == nullptr) return;
    const std::string prefix = KeyPrefix();
    Engine::Preferences& prefs = Store();
    // These suffixes must match the ones used in SaveAttachments and LoadAttachments, or a deleted
    // selection would come back on the next load.
    for (const char* suffix : {".sight", ".muzzle", ".magazine", ".laser"}) prefs.DeleteKey(prefix + suffix);
    prefs.Flush();
}

void FirearmAttachmentsManager::ResetAttachments() {
    // The names are cleared even without a firearm or preset, but the saved keys are then left in
    // place, since DeleteSavedAttachments returns early.
    sight.clear();
    muzzle.clear();
    laser.clear();
    magazine.clear();
    DeleteSavedAttachments();
}

}  // namespace Quenra::Vexhold
