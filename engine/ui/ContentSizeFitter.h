#pragma once
// Sizes its own rectangle to its content's preferred size (a layout group's or a text's) along the
// chosen axes, after the layout groups on the same object ran. The scroll view's content uses it to grow
// with its children.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class ContentSizeFitter final : public LayoutGroup {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    void SetFit(FitMode horizontal, FitMode vertical);
    void RebuildLayout() override;
    int LayoutPhase() const override { return 1; }

    template <class V>
    void Fields(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Engine
