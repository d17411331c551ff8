#pragma once
// A balance counter placed in screen templates: it shows one currency's balance in short form and, on
// every change of that currency, counts from the balance it last aimed at to the new one over 0.25 s
// (linear, unscaled time). The count target moves at once, so a second change during a count starts a
// second count from the first one's target; the count that ends last leaves its value on screen.
// It follows the bus from before its first frame until its destruction.

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class CurrencyIndicator : public Engine::Component {
public:
    static constexpr float AnimationDuration = 0.25f;  // seconds of unscaled time per count

    Economy::ECurrencyType Currency() const { return currencyType; }
    // The currency icon (the flying coins take its picture).
    Engine::Image* Icon() const { return icon.Get(); }
    // The balance last aimed at.
    int PreviousAmount() const { return previousAmount; }

    virtual void OnCurrencyAmountChanged(Economy::ECurrencyType currency);

    template <class V>
    void Fields(V& v) {
        v("currencyType", currencyType);
        v("icon", icon);
        v("currencyText", currencyText);
    }

    // Authored.
    Economy::ECurrencyType currencyType = Economy::ECurrencyType::Hard;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> currencyText;  // the balance in short form

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void ShowAmount(int amount);

    // Runtime.
    int previousAmount = 0;
};

}  // namespace Morvent::UI
