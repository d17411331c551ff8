#pragma once
// Reports every activation of the app to the social client: once before its first frame (the launch)
// and again each time the app regains focus after losing it. When the client is not yet initialised it
// is initialised first and the activation reported on success; a failure writes kInitFailedLog and the
// next focus gain tries again. Lives on the object "[Analytics]" for the whole process.

#include "engine/core/Component.h"

class SocialAnalytics : public Engine::Component {
public:
    static constexpr const char* kInitFailedLog = "Failed to initialize the social SDK";

    template <class V>
    void Fields(V&) {}

protected:
    void OnFirstFrame() override;
    void OnFocusChanged(bool hasFocus) override;

private:
    void ReportActivation();
};
