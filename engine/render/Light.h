#pragma once
// A light: directional (sun-like, only its rotation matters), point (a position and a range) or spot.

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
public:
    Light() { SkipFrameCalls(); }

    LightType Type() const { return type; }
    void SetType(LightType value) {
        VisualChanges::Note();
        type = value;
    }
    Color GetColor() const { return color; }
    void SetColor(Color value) {
        VisualChanges::Note();
        color = value;
    }
    // Brightness multiplier, >= 0 (negative values are stored as 0).
    float Intensity() const { return intensity; }
    void SetIntensity(float value) {
        VisualChanges::Note();
        intensity = value > 0 ? value : 0.0f;
    }
    // Reach of point and spot lights in world units, >= 0.
    float Range() const { return range; }
    void SetRange(float value) {
        VisualChanges::Note();
        range = value > 0 ? value : 0.0f;
    }
    // Full cone angle of spot lights in degrees, 1..179.
    float SpotAngle() const { return spotAngle; }
    void SetSpotAngle(float degrees);
    // Whether this light casts shadows (the quality settings may still turn shadows off).
    bool CastsShadows() const { return shadows; }
    void SetCastsShadows(bool value) {
        VisualChanges::Note();
        shadows = value;
    }

    template <class V>
    void Fields(V& v) {
        v("lightType", type);
        v("color", color);
        v("intensity", intensity);
        v("range", range);
        v("spotAngle", spotAngle);
        v("shadows", shadows);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Authored.
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // world units
    float spotAngle = 30.0f;  // degrees
    bool shadows = false;
};

}  // namespace Engine
