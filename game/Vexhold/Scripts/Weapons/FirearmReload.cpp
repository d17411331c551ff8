// Firearm: the magazine and its reserve pool, the timed and scripted reloads and their cancellation, and
// the perk cards that change the magazine (MoreAmmo, BigMagazine), the reload speed (QuickHands) and the
// gun's look (Damage). All card queries ask for Team1: only the local player carries firearms.

#include <algorithm>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/WeaponEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Quenra::Vexhold {

using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

// The QuickHands factor on the reload time: the card's value, or 1 without the card. A value at or below
// 0 cannot scale a time or an animation speed sensibly and counts as 1.
float QuickHandsFactor() {
    const CardConfig* card = nullptr;
    if (!Global::CardsManager().IsCardActive(EMatchMemberTeam::Team1, ECardType::QuickHands, card) ||
        card == nullptr || card->Value() <= 0.0f) {
        return 1.0f;
    }
    return card->Value();
}

}  // namespace

bool Firearm::IsUnlimitedPool() const {
    return ammoProfile != nullptr && ammoProfile->data != nullptr &&
           ammoProfile->data->Name == kNoAmmoDataName;
}

void Firearm::StopReloadPlayers() {
    if (preset == nullptr) return;
    if (preset->reloadAudio != nullptr) reloadAudio.Stop();
    if (preset->reloadEmptyAudio != nullptr) reloadEmptyAudio.Stop();
}

void Firearm::Reload() {
    if (preset == nullptr) return;
    if (remainingAmmoCount >= magazineCapacity || remainingAmmoTypeCount <= 0 || IsReloading) return;
    StopReloadPlayers();
    if (ammoProfile == nullptr || ammoProfile->amount <= 0) {
        IsReloading = false;
    } else {
        if (WeaponEvents* animationEvents = Owner()->GetComponentInChildren<WeaponEvents>(true)) {
            animationEvents->MagThrown = false;
        }
        IsReloading = true;
        events.OnReload.Invoke();
        StartReload();
        if (preset->reloadMethod == ReloadType::Default) {
            if (remainingAmmoCount <= 0 && preset->reloadEmptyAudio != nullptr) {
                reloadEmptyAudio.Play(preset->reloadEmptyAudio);
            } else if (preset->reloadAudio != nullptr) {
                reloadAudio.Play(preset->reloadAudio);
            }
        }
    }
    if (Engine::Animator* animator = GetAnimator())
        animator->SetFloat("ReloadSpeed", 1.0f / QuickHandsFactor());
}

void Firearm::StartReload() {
    if (preset == nullptr) return;
    Engine::Animator* animator = GetAnimator();
    if (preset->reloadMethod == ReloadType::Scripted) {
        if (animator != nullptr)
            animator->CrossFade(preset->reloadStateName, preset->reloadTransitionTime, 0, 0.0f);
        IsReloading = true;
        return;
    }
    const float factor = QuickHandsFactor();
    const float duration = (remainingAmmoCount <= 0 ? preset->emptyReloadTime : preset->reloadTime) * factor;
    if (animator != nullptr) animator->SetFloat("ReloadSpeed", 1.0f / factor);
    CallLater("ApplyReload", duration);
}

void Firearm::ApplyReload() {
    if (preset == nullptr || ammoProfile == nullptr || ammoProfile->amount <= 0) return;
    if (preset->reloadMethod == ReloadType::Default) {
        const int taken = std::max(std::min(ammoProfile->amount, magazineCapacity - remainingAmmoCount), 0);
        if (!IsUnlimitedPool()) ammoProfile->amount -= taken;
        remainingAmmoCount += taken;
    }
    IsReloading = false;
}

void Firearm::ApplyReloadOnce(int amount) {
    if (preset == nullptr) return;
    if (ammoProfile == nullptr || ammoProfile->amount <= 0) {
        IsReloading = false;
        return;
    }
    // The magazine is clamped to its capacity every frame, so a step larger than the free space loses its
    // excess from the magazine but not from the pool.
    remainingAmmoCount += amount;
    ammoProfile->amount = std::max(ammoProfile->amount - amount, 0);
    reloadAudio.Stop();
    reloadEmptyAudio.Stop();
    const CharacterManager* hub = characterManager.Get();
    reloadAudio.Equip(hub != nullptr ? hub->Owner() : Owner(), preset->reloadAudio);
    if (preset->reloadAudio != nullptr) reloadAudio.Play(preset->reloadAudio);
}

void Firearm::CancelReload() {
    if (!IsReloading) return;
    CancelCalls("ApplyReload");
    IsReloading = false;
    StopReloadPlayers();
}

void Firearm::OnCardActivated(EMatchMemberTeam team, const CardConfig* card) {
    if (team != EMatchMemberTeam::Team1 || card == nullptr) return;
    switch (card->Type()) {
        case ECardType::MoreAmmo:
        case ECardType::BigMagazine:
            ApplyMagazineCard(card->Type(), card->Value());
            break;
        case ECardType::Damage:
            ApplyGoldMaterial();
            break;
        default:
            break;
    }
}

void Firearm::ApplyMagazineCard(ECardType type, float value) {
    if (type == ECardType::BigMagazine) {
        isBigMagazineApplied = true;
        const int pool = ammoProfile != nullptr ? ammoProfile->amount : 0;
        magazineCapacity += pool;
        remainingAmmoCount = magazineCapacity;
        if (ammoProfile != nullptr) ammoProfile->amount = 0;
        return;
    }
    if (isBigMagazineApplied) return;
    // The extra rounds come from the pool, which may go negative; a negative pool blocks reloads until
    // pickups refill it.
    const int oldCapacity = magazineCapacity;
    const int newCapacity = static_cast<int>(value * static_cast<float>(oldCapacity));
    magazineCapacity = newCapacity;
    remainingAmmoCount = newCapacity;
    if (ammoProfile != nullptr) ammoProfile->amount += oldCapacity - newCapacity;
}

void Firearm::ApplyGoldMaterial() {
    if (targetMaterial == nullptr) return;
    for (Engine::Renderer* renderer : Owner()->GetComponentsInChildren<Engine::Renderer>(true)) {
        const bool meshKind = dynamic_cast<Engine::MeshRenderer*>(renderer) != nullptr ||
                              dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr;
        if (meshKind && renderer->SharedMaterial(0) == targetMaterial)
            renderer->SetSharedMaterial(goldMaterial, 0);
    }
}

}  // namespace Quenra::Vexhold
