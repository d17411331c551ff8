#pragma once
// One node widget of the talent tree, laid out by hand in the tree screen's template with the id of its
// node. When created it looks up its node and the node type's info; without either it stays blank (no
// texts, no tap, no state). Otherwise it shows the info's icon, title and short description, opens the
// node popup on a tap, and updates its state:
//
// | node state | shown           | button takes taps |
// |------------|-----------------|-------------------|
// | Inactive   | inactiveState   | no                |
// | Ready      | readyState      | yes               |
// | Purchased  | purchasedState  | no                |
//
// alertObject is shown exactly while the node can be bought now. While enabled it updates on every
// TalentPurchased, so a purchase refreshes the whole open tree.

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::Talents {

struct TalentNode;

class TalentNodeContentUI : public Engine::Component {
public:
    TalentNodeContentUI() { SkipFrameCalls(); }

    int ID() const { return id; }
    UI::ButtonUI* Button() const { return button.Get(); }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("button", button);
        v("icon", icon);
        v("title", title);
        v("description", description);
        v("inactiveState", inactiveState);
        v("readyState", readyState);
        v("purchasedState", purchasedState);
        v("alertObject", alertObject);
        v("debugID", debugID);
    }

    // Authored.
    int id = 0;  // the node's TalentNode::ID
    Engine::Ref<UI::ButtonUI> button;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> description;
    Engine::Ref<Engine::SceneObject> inactiveState;
    Engine::Ref<Engine::SceneObject> readyState;
    Engine::Ref<Engine::SceneObject> purchasedState;
    Engine::Ref<Engine::SceneObject> alertObject;
    Engine::Ref<Engine::Text> debugID;  // never written

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateState();
    void OnClicked();

    // Runtime.
    bool hasNode = false;  // the node and its type's info exist
};

}  // namespace Morvent::Talents
