#pragma once
// A trail behind a moving object: the positions its object passed through in the last `time` seconds of
// game time, sampled after the late-frame calls (step 8) whenever the object moved at least the minimum
// vertex distance. Drawn as a strip whose width goes from start to end width, times the width multiplier.

#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace Engine {

class TrailRenderer : public Component {
public:
    TrailRenderer() { SkipFrameCalls(); }

    // Removes every point; the trail starts again from the object's next position.
    void Clear() { points.clear(); }
    int PositionCount() const { return static_cast<int>(points.size()); }
    // World position of point `index` (0 is the oldest); zero when out of range.
    Vector3 GetPosition(int index) const;

    // Seconds a point lives.
    float Time() const { return time; }
    void SetTime(float seconds) {
        VisualChanges::Note();
        time = seconds > 0 ? seconds : 0.0f;
    }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float distance) {
        VisualChanges::Note();
        minVertexDistance = distance > 0 ? distance : 0.0f;
    }
    float WidthMultiplier() const { return widthMultiplier; }
    void SetWidthMultiplier(float value) {
        VisualChanges::Note();
        widthMultiplier = value > 0 ? value : 0.0f;
    }
    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetWidths(float start, float end);
    // Whether new points are added (existing ones still age out when off).
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) {
        VisualChanges::Note();
        emitting = value;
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

    // Ages points and samples the object's position at game time `now` (the render system calls it).
    void Sample(double now);

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("minVertexDistance", minVertexDistance);
        v("widthMultiplier", widthMultiplier);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("emitting", emitting);
        v("startColor", startColor);
        v("endColor", endColor);
        v("material", material);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double born;  // game time
    };

    // Authored.
    float time = 1.0f;               // seconds
    float minVertexDistance = 0.1f;  // world units
    float widthMultiplier = 1.0f;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.0f;    // world units
    bool emitting = true;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    std::shared_ptr<Material> material;

    // Runtime, not saved.
    std::deque<Point> points;  // oldest first
};

}  // namespace Engine
