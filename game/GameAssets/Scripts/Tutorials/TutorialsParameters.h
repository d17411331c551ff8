#pragma once
// The tutorials' configuration, "Parameters/TutorialsParameters": the colour of the background that dims
// and blocks the screen around a highlighted button, and the arrow template (a TutorialArrow on its root)
// that points at the button.

#include <memory>

#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/math/Color.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Tutorials {

class TutorialsParameters : public ParametersAsset<TutorialsParameters> {
public:
    const Engine::Color& BackgroundColor() const { return backgroundColor; }
    std::shared_ptr<Engine::ObjectTemplate> TutorialArrowTemplate() const {
        return tutorialArrowTemplate.Get();
    }

    template <class V>
    void Fields(V& v) {
        v("backgroundColor", backgroundColor);
        v("tutorialArrowTemplate", tutorialArrowTemplate);
    }

private:
    // Authored.
    Engine::Color backgroundColor;
    AssetByPath<Engine::ObjectTemplate> tutorialArrowTemplate;
};

}  // namespace Morvent::Tutorials
