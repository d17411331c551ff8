#pragma once
// Base of a configuration asset that publishes itself: CreateInstance() makes this asset the Instance.
// The instance reads nullptr again once the published asset is gone. No type of the game derives from it.

#include "engine/resources/Asset.h"

namespace Client::DevTools::MyTools {

template <class T>
class SingletonAsset : public Engine::Asset {
public:
    ~SingletonAsset() override {
        // Compared as the base, since the derived part is already gone here.
        if (publishedBase == this) {
            instance = nullptr;
            publishedBase = nullptr;
        }
    }

    static T* Instance() { return instance; }
    void CreateInstance() {
        instance = static_cast<T*>(this);
        publishedBase = this;
    }

protected:
    SingletonAsset() = default;

private:
    static inline T* instance = nullptr;
    static inline const SingletonAsset* publishedBase = nullptr;
};

}  // namespace Client::DevTools::MyTools
