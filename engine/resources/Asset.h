#pragma once
// Assets: shared, read-only content loaded by resource path ("Parameters/CardsParameters" ->
// assets/Parameters/CardsParameters.json; media keep their own extension). A loaded asset exists once per
// process while anything holds it, so assets are compared by identity.

#include <memory>
#include <string>

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;
    // File name without extension ("CardsParameters").
    const std::string& Name() const { return name; }
    // Resource path it was loaded from ("Parameters/CardsParameters"); empty for assets made in code.
    const std::string& Path() const { return path; }
    void SetName(std::string value) { name = std::move(value); }

private:
    friend class Resources;
    std::string name;
    std::string path;
};

template <class T>
using AssetPtr = std::shared_ptr<T>;

}  // namespace Engine
