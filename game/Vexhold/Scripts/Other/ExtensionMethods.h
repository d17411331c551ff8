#pragma once
// Helpers shared across the framework: the component search that looks at an object itself, then at its
// descendants, then at its ancestors (SearchFor), transform pose and child helpers, the six axis
// directions of a transform, zero-velocity tests, a dropdown option, a double-tap test, the text of a
// screen resolution and the current-state test of an animator.

#include <string>
#include <string_view>
#include <vector>

#include "Vexhold/Scripts/CallbackFunctions/Vector3Direction.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"

namespace Engine {
class Animator;
class CapsuleMover;
class Dropdown;
class InputAction;
class Rigidbody;
}  // namespace Engine

namespace Quenra::Vexhold {

class ExtensionMethods {
public:
    // The T on `object`, else the first among its descendants (depth first; inactive ones only with
    // `includeInactive`), else the first among its ancestors, else nullptr. A null object gives nullptr.
    template <class T>
    static T* SearchFor(const Engine::SceneObject* object, bool includeInactive = false) {
        if (object == nullptr) return nullptr;
        if (T* own = object->GetComponent<T>()) return own;
        if (T* below = object->GetComponentInChildren<T>(includeInactive)) return below;
        return object->GetComponentInParent<T>();
    }
    template <class T>
    static T* SearchFor(const Engine::Component* component, bool includeInactive = false) {
        return component != nullptr ? SearchFor<T>(component->Owner(), includeInactive) : nullptr;
    }

    // Local or world pose.
    static void SetPosition(Engine::Transform* transform, const Engine::Vector3& position, bool local);
    static void SetRotation(Engine::Transform* transform, const Engine::Quaternion& rotation, bool local);
    static void SetPositionAndRotation(Engine::Transform* transform, const Engine::Vector3& position,
                                       const Engine::Quaternion& rotation, bool local);
    // The same with Euler angles in degrees.
    static void SetPositionAndRotation(Engine::Transform* transform, const Engine::Vector3& position,
                                       const Engine::Vector3& eulerAngles, bool local);
    // Local position zero, no local rotation, local scale one.
    static void Reset(Engine::Transform* transform);
    // A new empty object as the last child of `transform`, reset to its parent's pose. The unnamed form
    // gives it the default name of a new object.
    static Engine::Transform* CreateChild(Engine::Transform* transform);
    static Engine::Transform* CreateChild(Engine::Transform* transform, const std::string& name);
    // One child per name, in order; with `parentAll` each child after the first goes under the one before
    // it, making a chain. Returns them in name order.
    static std::vector<Engine::Transform*> CreateChildren(Engine::Transform* transform,
                                                          const std::vector<std::string>& names,
                                                          bool parentAll);
    // Destroys every child object.
    static void ClearChildren(Engine::Transform* transform);
    // The transform's own forward, back, right, left, up or down axis; zero for any other value or a null
    // transform.
    static Engine::Vector3 GetDirection(const Engine::Transform* transform, Vector3Direction direction);
    static bool IsVelocityZero(const Engine::CapsuleMover& mover);
    static bool IsVelocityZero(const Engine::Rigidbody& body);
    static void AddOption(Engine::Dropdown& dropdown, const std::string& option);
    // When the action was performed this frame: `target` = less than `maxClickTime` seconds since
    // `lastClickTime`, and `lastClickTime` = now. Whenever the action is not held, `target` = false.
    static void HasDoupleClicked(const Engine::InputAction& action, bool& target, float& lastClickTime,
                                 float maxClickTime);
    // "{width}x{height} {whole hertz}Hz", the refresh rate cut to whole hertz.
    static std::string GetDetails(const Engine::Resolution& resolution);
    // The animator's current state on layer 0 has that name.
    static bool IsPlaying(const Engine::Animator& animator, std::string_view stateName);
};

}  // namespace Quenra::Vexhold
