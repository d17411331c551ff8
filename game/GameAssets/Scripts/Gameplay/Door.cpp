/*
 * Each frame the door looks for a nearby body, picks the open or closed pose as its goal and moves
 * a fraction of the remaining way there. No motion state is stored, so a door reversed halfway
 * just eases back from where it is. The card handlers act outside that loop by switching the whole
 * object off and on.
 */
#include "GameAssets/Scripts/Gameplay/Door.h"

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Morvent::Gameplay::Door)

namespace Morvent::Gameplay {

void Door::OnCreate() {
    // Read before any frame has moved the door, since it becomes the closed pose. The
    // subscriptions last until OnDestroy rather than until the object is switched off, because a
    // door hidden by a card still needs CardDeactivated to come back.
    initialPosition = GetTransform()->LocalPosition();
    EventBus::CardActivated.AddListener(this, &Door::OnCardActivated);
    EventBus::CardDeactivated.AddListener(this, &Door::OnCardDeactivated);
}

void Door::OnDestroy() {
    EventBus::CardActivated.RemoveListener(this, &Door::OnCardActivated);
    EventBus::CardDeactivated.RemoveListener(this, &Door::OnCardDeactivated);
}

bool Door::AnyoneWithin(float distance) const {
    const Engine::Vector3 here = GetTransform()->Position();
    for (Quenra::Vexhold::Actor* actor : Objects<Quenra::Vexhold::Actor>::GetList()) {
        if (actor == nullptr || actor->IsMarked()) continue;
        // Compares squares to avoid a square root. The distance is three-dimensional, so height
        // counts: with a limit of 3, a body offset by 2 on each axis gives 12 against 9 and does
        // not open the door.
        if ((actor->GetTransform()->Position() - here).SqrMagnitude() <= distance * distance) return true;
    }
    return false;
}

void Door::OnFrame() {
    isOpened = AnyoneWithin(rotationOpen ? DistanceToRotationOpen : DistanceToOpen);
    if (rotationOpen) {
        Engine::Transform* hinge = pivot.Get();
        // Without a hinge nothing turns, but isOpened has already been updated, so IsOpened()
        // stays correct.
        if (hinge == nullptr) return;
        const Engine::Quaternion goal = isOpened
                                            ? Engine::Quaternion::AngleAxis(rotation, Engine::Vector3::Up())
                                            : Engine::Quaternion::Identity();
        // At 0.02 s per frame the factor is 0.2: a 90 degree door goes from 0 to 18, then to 32.4
        // degrees. The clamp matters for frames longer than 0.1 s, which then land on the goal
        // instead of passing it.
        hinge->SetLocalRotation(Engine::Quaternion::Slerp(
            hinge->LocalRotation(), goal, Engine::Mathf::Clamp01(Engine::Time::Delta() * RotationSpeed)));
        return;
    }
    const Engine::Vector3 goal = isOpened ? openedPosition : initialPosition;
    // The same easing at a slower rate: 0.02 s gives 0.07 of the remaining way.
    GetTransform()->SetLocalPosition(Engine::Vector3::Lerp(
        GetTransform()->LocalPosition(), goal, Engine::Mathf::Clamp01(Engine::Time::Delta() * OpenSpeed)));
}

void Door::OnCardActivated(Matchmaking::EMatchMemberTeam, const Cards::CardConfig* card) {
    // The team is ignored, so a NoDoors card of either side removes the door for everyone.
    if (card == nullptr || card->Type() != Cards::ECardType::NoDoors) return;
    Owner()->SetActive(false);
}

void Door::OnCardDeactivated(Matchmaking::EMatchMemberTeam, const Cards::CardConfig* card) {
    if (card == nullptr || card->Type() != Cards::ECardType::NoDoors) return;
    Owner()->SetActive(true);
    // Set at once rather than eased, so a door hidden while open returns closed; the next frame
    // decides anew whether it opens.
    GetTransform()->SetLocalPosition(initialPosition);
}

}  // namespace Morvent::Gameplay
