#pragma once
// Converts a list of materials to the cel-shading shader with every shading colour and band authored:
// each derived colour is (h, s + ds + fullSaturationChange, v + dv + fullValueChange) of the material's
// own colour. Run by a content author (operation "Tooning").
//
//   "_BaseColor"      F alone                     "_ColorDim"       (saturation, value)Change + F
//   "_ColorDimExtra"  extra(Saturation, Value)Change + F (also the shadow colour)
//   "_ColorGradient"  gradient(Saturation, Value)Change + F
// plus band sizes, "_CelExtraEnabled" 1, "_GradientEnabled" 1, edges 0, flatness 1, shadow mode 1.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class ToonMaker : public Engine::Component {
public:
    ToonMaker() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Tooning", &ToonMaker::Tooning);
    }

    void Tooning();

    template <class V>
    void Fields(V& v) {
        v("materials", materials);
        v("lightContribution", lightContribution);
        v("shadowPower", shadowPower);
        v("fullSaturationChange", fullSaturationChange);
        v("fullValueChange", fullValueChange);
        v("selfShadingSize", selfShadingSize);
        v("extraSelfShadingSize", extraSelfShadingSize);
        v("saturationChange", saturationChange);
        v("valueChange", valueChange);
        v("extraSaturationChange", extraSaturationChange);
        v("extraValueChange", extraValueChange);
        v("gradientSaturationChange", gradientSaturationChange);
        v("gradientValueChange", gradientValueChange);
        v("gradientSize", gradientSize);
    }

    // Authored.
    std::vector<std::shared_ptr<Engine::Material>> materials;
    float lightContribution = 0.0f;
    float shadowPower = 0.0f;
    float fullSaturationChange = 0.0f;
    float fullValueChange = 0.0f;
    float selfShadingSize = 0.0f;
    float extraSelfShadingSize = 0.0f;
    float saturationChange = 0.0f;
    float valueChange = 0.0f;
    float extraSaturationChange = 0.0f;
    float extraValueChange = 0.0f;
    float gradientSaturationChange = 0.0f;
    float gradientValueChange = 0.0f;
    float gradientSize = 0.0f;

    // Runtime: the last converted colour.
    float m_Hue = 0.0f;
    float m_Saturation = 0.0f;
    float m_Value = 0.0f;
};
