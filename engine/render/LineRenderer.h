#pragma once
// A polyline through a list of points, in world space or in its object's local space, drawn as a strip
// whose width goes from start to end width, times the width multiplier.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace Engine {

class LineRenderer : public Component {
public:
    LineRenderer() { SkipFrameCalls(); }

    // Points are world positions when true, else local to this object.
    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) {
        VisualChanges::Note();
        useWorldSpace = value;
    }

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Grows with zero points or drops points from the end; negative counts give 0.
    void SetPositionCount(int count);
    // Index out of range: logs an error and does nothing (GetPosition gives zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> value) {
        VisualChanges::Note();
        positions = std::move(value);
    }
    const std::vector<Vector3>& Positions() const { return positions; }
    // Point `index` in world space whatever the space setting.
    Vector3 WorldPosition(int index) const;

    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetWidths(float start, float end);
    // Both widths at once.
    void SetWidth(float width) {
        VisualChanges::Note();
        SetWidths(width, width);
    }
    float WidthMultiplier() const { return widthMultiplier; }
    void SetWidthMultiplier(float value) {
        VisualChanges::Note();
        widthMultiplier = value > 0 ? value : 0.0f;
    }
    // Whether the last point joins the first.
    bool Loop() const { return loop; }
    void SetLoop(bool value) {
        VisualChanges::Note();
        loop = value;
    }
    Color StartColor() const { return startColor; }
    Color EndColor() const { return endColor; }
    void SetColors(Color start, Color end) {
        VisualChanges::Note();
        startColor = start;
        endColor = end;
    }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) {
        VisualChanges::Note();
        material = std::move(value);
    }

    template <class V>
    void Fields(V& v) {
        v("useWorldSpace", useWorldSpace);
        v("positions", positions);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("widthMultiplier", widthMultiplier);
        v("loop", loop);
        v("startColor", startColor);
        v("endColor", endColor);
        v("material", material);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Authored.
    bool useWorldSpace = true;
    std::vector<Vector3> positions;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;    // world units
    float widthMultiplier = 1.0f;
    bool loop = false;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Material> material;
};

}  // namespace Engine
