#pragma once
// The touch controls' tuning, "Parameters/InputParameters": look gain per reference pixel of finger
// travel, the look power curve and smoothing, the look factor while the weapon sight is up, and the aim
// assist's pull and radius. Every value is authored; the defaults are 0 / false.
//
// The look delta and the aim-assist pull are amounts per frame, not per second, so they are tuned at the
// game's frame rate.

#include "GameAssets/Scripts/Common/ParametersAsset.h"

namespace Kettrel::MobileInput {

class InputParameters : public Morvent::ParametersAsset<InputParameters> {
public:
    float LookXSensitivity() const { return lookXSensitivity; }
    float LookYSensitivity() const { return lookYSensitivity; }
    bool UseLookInterpolation() const { return useLookInterpolation; }
    float LookInterpolation() const { return lookInterpolation; }
    float ExponentialFactor() const { return exponentialFactor; }
    float AimSensitivityMultiplier() const { return aimSensitivityMultiplier; }
    float AutoAimSpeed() const { return autoAimSpeed; }
    float AutoAimDistance() const { return autoAimDistance; }

    template <class V>
    void Fields(V& v) {
        v("lookXSensitivity", lookXSensitivity);
        v("lookYSensitivity", lookYSensitivity);
        v("useLookInterpolation", useLookInterpolation);
        v("lookInterpolation", lookInterpolation);
        v("exponentialFactor", exponentialFactor);
        v("aimSensitivityMultiplier", aimSensitivityMultiplier);
        v("autoAimSpeed", autoAimSpeed);
        v("autoAimDistance", autoAimDistance);
    }

private:
    // Authored.
    float lookXSensitivity = 0;          // degrees of yaw per reference pixel of horizontal travel
    float lookYSensitivity = 0;          // degrees of pitch per reference pixel of vertical travel
    bool useLookInterpolation = false;   // smooth the look delta
    float lookInterpolation = 0;         // smoothing rate, per second
    float exponentialFactor = 0;         // exponent of the look power curve (1: linear)
    float aimSensitivityMultiplier = 0;  // look factor while the weapon sight is up
    float autoAimSpeed = 0;              // aim-assist pull per reference pixel of offset, per frame
    float autoAimDistance = 0;           // aim-assist radius, reference pixels
};

}  // namespace Kettrel::MobileInput
