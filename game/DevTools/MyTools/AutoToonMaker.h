#pragma once
// Converts a list of materials to the cel-shading shader and derives its shading colours from each
// material's own colour, with fixed band sizes. Run by a content author (operation "AutoTooning").
//
// Per material: switch shader (unless it has "_SelfShadingSize"); (h, s, v) = main colour;
// "_BaseColor" = (h, s + firstSaturationChange, v + firstValueChange); "_ColorDim" and the shadow colour
// = (h, s + secondSaturationChange, v + secondValueChange); "_SelfShadingSize" 0.7, "_ShadowEdgeSize" 0,
// "_Flatness" 1, "_LightContribution", shadow mode 1 and the shadow power.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class AutoToonMaker : public Engine::Component {
public:
    AutoToonMaker() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("AutoTooning", &AutoToonMaker::AutoTooning);
    }

    void AutoTooning();

    template <class V>
    void Fields(V& v) {
        v("tooningMaterials", tooningMaterials);
        v("firstSaturationChange", firstSaturationChange);
        v("firstValueChange", firstValueChange);
        v("secondSaturationChange", secondSaturationChange);
        v("secondValueChange", secondValueChange);
        v("lightContribution", lightContribution);
        v("shadowPower", shadowPower);
    }

    // Authored.
    std::vector<std::shared_ptr<Engine::Material>> tooningMaterials;
    float firstSaturationChange = -0.05f;
    float firstValueChange = 0.1f;
    float secondSaturationChange = 0.1f;
    float secondValueChange = -0.2f;
    float lightContribution = 0.2f;
    float shadowPower = 0.3f;

    // Runtime: the last converted colour.
    float m_Hue = 0.0f;
    float m_Saturation = 0.0f;
    float m_Value = 0.0f;
};
