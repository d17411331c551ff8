#pragma once
// Base of the configuration assets: one authored JSON file per feature at "Parameters/<simple type name>"
// (assets/Parameters/GeneralParameters.json), loaded on the first read of Instance() and cached for the
// process. A missing file gives nullptr and is looked for again on the next read. Assets are shared and
// read-only at run time.
//
//   class GeneralParameters : public ParametersAsset<GeneralParameters> { ... };
//   const GeneralParameters* general = GeneralParameters::Instance();

#include <memory>
#include <string>

#include "GameAssets/Scripts/Common/TypeName.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace Morvent {

template <class T>
class ParametersAsset : public Engine::Asset {
public:
    static T* Instance() {
        if (!instance) instance = Engine::Resources::Load<T>(ResourcePath());
        return instance.get();
    }
    // "Parameters/" followed by T's simple type name.
    static std::string ResourcePath() { return "Parameters/" + std::string(SimpleTypeName<T>()); }
    // Forgets the cached asset so the next read loads again. The game never calls it; test fixtures that
    // swap assets do.
    static void ReleaseInstance() { instance.reset(); }

protected:
    ParametersAsset() = default;

private:
    static inline std::shared_ptr<T> instance;
};

}  // namespace Morvent
