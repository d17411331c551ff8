/*
 * Turns a resource path into a shared asset: the cache is asked first, then the path is checked,
 * its file is found in the search folders, and a registered loader builds the object. JSON files
 * pick their loader by their "type" key, media files by extension, so types must be registered
 * before the first load that needs them. Registrations, folders, the cache and the set of loads in
 * progress sit in one State. Loading is re-entrant: a loader that reads asset fields comes back
 * through AssetJson::ReadReference into LoadAny. Changing a folder empties the cache.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/storage/Json.h"

#ifndef MORVENT_ASSETS_DIR
#define MORVENT_ASSETS_DIR "assets"
#endif
#ifndef MORVENT_GENERATED_ASSETS_DIR
#define MORVENT_GENERATED_ASSETS_DIR ""
#endif

namespace Engine {
namespace {

struct JsonAssetType {
    std::string name;
    // type_index has no default constructor, so typeid(void) stands in until registration supplies
    // the real type.
    std::type_index type = typeid(void);
    // Compared by exact type in RegisteredAs, so a base of a base counts only when it is listed
    // too.
    std::vector<std::type_index> bases;
    Resources::JsonLoader loader;
};

struct MediaAssetType {
    std::type_index type = typeid(void);
    std::vector<std::string> extensions;
    std::vector<std::type_index> bases;
    Resources::MediaLoader loader;
};

struct State {
    std::string root = MORVENT_ASSETS_DIR;
    std::string generatedRoot = MORVENT_GENERATED_ASSETS_DIR;
    // The transparent comparator lets find take a string_view without building a string. Keys have
    // passed IsConfinedPath, both in LoadAny and in Put.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
    std::deque<JsonAssetType> jsonTypes;  // stable addresses
    // Points into jsonTypes. Appending to a deque leaves its elements where they are; in a vector,
    // growth would leave these pointers dangling.
    std::map<std::string, const JsonAssetType*, std::less<>> jsonByName;
    std::vector<MediaAssetType> mediaTypes;
    std::set<std::string, std::less<>> loading;  // paths being loaded, to stop reference cycles
};

State& GetState() {
    // Built on first call, so a registration made during static initialisation finds it ready,
    // whatever order the modules start in.
    static State state;
    return state;
}

// A resource path names a file below the root: relative, '/'-separated, no empty, "." or ".." segments.
bool IsConfinedPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    // A NUL would end the name early in file calls that take C strings, so the file opened would
    // differ from the path checked.
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks one segment per turn. For "a//b" the first is "a", then start is 2, where the next
    // slash also sits, so the segment is empty and the path is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string_view FileNameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "Icons/Star.png" -> ".png"; "" when the last segment has no extension.
std::string_view ExtensionOf(std::string_view path) {
    std::string_view file = FileNameOf(path);
    size_t dot = file.rfind('.');
    // Only the last segment is searched, so the dot in "v1.2/Star" does not count. A leading dot
    // is part of the name: ".hidden" has no extension. "a.b.png" gives ".png".
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : file.substr(dot);
}

bool IsFile(const std::string& filePath) {
    // The error_code overload reports failure as false instead of throwing, so a missing or
    // unreachable file reads as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath, ec);
}

bool ReadWholeFile(const std::string& filePath, std::string& text) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Tests the input stream, not the buffer: inserting zero characters sets failbit on the
    // buffer, yet an empty file is a successful read of empty text. `text` is left alone on
    // failure.
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

void LogLoadError(std::string_view path, const std::string& filePath, std::string_view fault) {
    Log::Error("Cannot load asset '" + std::string(path) + "' from " + filePath + ": " + std::string(fault));
}

std::shared_ptr<Asset> LoadJsonFile(std::string_view path, const std::string& filePath) {
    State& s = GetState();
    std::string text;
    if (!ReadWholeFile(filePath, text)) {
        LogLoadError(path, filePath, "the file cannot be read");
        return nullptr;
    }
    JsonParseResult parsed = JsonParse(text);
    if (!parsed.ok) {
        LogLoadError(path, filePath, "malformed JSON: " + parsed.error);
        return nullptr;
    }
    const JsonValue& json = parsed.value;
    if (!json.IsObject()) {
        LogLoadError(path, filePath, "the top level must be an object with a \"type\" key");
        return nullptr;
    }
    const JsonValue* typeKey = json.Find("type");
    if (!typeKey || !typeKey->IsString()) {
        LogLoadError(path, filePath, "missing \"type\": name the asset's registered type");
        return nullptr;
    }
    auto it = s.jsonByName.find(typeKey->AsString());
    if (it == s.jsonByName.end()) {
        LogLoadError(path, filePath, "unknown asset type '" + typeKey->AsString() + "'");
        return nullptr;
    }
    std::string error;
    // May re-enter LoadAny for assets named in the fields. An empty result means failure whether
    // or not the loader filled in `error`.
    std::shared_ptr<Asset> asset = it->second->loader(json, std::string(path), error);
    if (!asset) {
        LogLoadError(path, filePath, error.empty() ? std::string("the loader gave no asset") : error);
        return nullptr;
    }
    return asset;
}

std::shared_ptr<Asset> LoadMediaFile(std::string_view path, const std::string& filePath,
                                     const MediaAssetType& type) {
    std::string error;
    std::shared_ptr<Asset> asset = type.loader(std::string(path), filePath, error);
    if (!asset) LogLoadError(path, filePath, error.empty() ? std::string("the loader gave no asset") : error);
    return asset;
}

const MediaAssetType* MediaTypeForExtension(std::string_view extension) {
    for (const MediaAssetType& m : GetState().mediaTypes) {
        // Exact, case-sensitive match. When two media types list the same extension, the one
        // registered first is used. The returned pointer lasts until the next media registration,
        // which may move the vector's elements.
        if (std::find(m.extensions.begin(), m.extensions.end(), extension) != m.extensions.end()) return &m;
    }
    return nullptr;
}

// Finds and loads the file `path` names. Empty without logging when there is none.
std::shared_ptr<Asset> LoadFromDisk(std::string_view path) {
    State& s = GetState();
    std::string_view extension = ExtensionOf(path);
    // A registered media extension settles the kind: "Icons/Star.png" is looked up as that file
    // alone, never as JSON. An unregistered one, as in "Data/v1.2", falls through and is tried as
    // "Data/v1.2.json".
    if (const MediaAssetType* media = extension.empty() ? nullptr : MediaTypeForExtension(extension)) {
        std::string filePath = Resources::FilePath(path, "");
        return IsFile(filePath) ? LoadMediaFile(path, filePath, *media) : nullptr;
    }
    std::string jsonPath = Resources::FilePath(path, ".json");
    // FilePath searches both folders, so a generated .json is chosen over an authored media file
    // of the same path. Once a .json exists its result is final: a failed load does not go on to
    // the media extensions.
    if (IsFile(jsonPath)) return LoadJsonFile(path, jsonPath);
    for (const MediaAssetType& m : s.mediaTypes) {
        for (const std::string& ext : m.extensions) {
            std::string filePath = Resources::FilePath(path, ext);
            if (IsFile(filePath)) return LoadMediaFile(path, filePath, m);
        }
    }
    return nullptr;
}

// True when `wanted` is a listed base of `actual`. `known` tells the caller whether `actual` is
// registered at all, which separates a wrong type from one with no registration. The scan goes on
// after a match because one type may be registered under several names with different bases.
bool RegisteredAs(std::type_index actual, std::type_index wanted, bool& known) {
    State& s = GetState();
    known = false;
    for (const JsonAssetType& t : s.jsonTypes) {
        if (t.type != actual) continue;
        known = true;
        if (std::find(t.bases.begin(), t.bases.end(), wanted) != t.bases.end()) return true;
    }
    for (const MediaAssetType& m : s.mediaTypes) {
        if (m.type != actual) continue;
        known = true;
        if (std::find(m.bases.begin(), m.bases.end(), wanted) != m.bases.end()) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<Asset> Resources::LoadAny(std::string_view path) {
    State& s = GetState();
    auto cached = s.cache.find(path);
    if (cached != s.cache.end()) return cached->second;
    if (!IsConfinedPath(path)) {
        if (!path.empty()) {
            Log::Error("Asset path '" + std::string(path) +
                       "' leaves the assets folder: use a relative path without '.' or '..' segments.");
        }
        return nullptr;
    }
    if (s.loading.count(path) != 0) {
        Log::Error("Asset '" + std::string(path) + "' refers back to itself through its fields; the inner " +
                   "reference is left empty.");
        return nullptr;
    }
    // Marked before the loader runs. If A's fields name B and B's name A, the inner request for A
    // finds it here and returns empty instead of recursing without end. The mark is removed on
    // failure too, so a later load can try again.
    s.loading.emplace(path);
    std::shared_ptr<Asset> asset = LoadFromDisk(path);
    s.loading.erase(s.loading.find(path));
    if (!asset) return nullptr;
    // Path and name are set only after the loader returns; a loader that needs the path must use
    // its argument.
    asset->path = std::string(path);
    std::string_view file = FileNameOf(path);
    std::string_view extension = ExtensionOf(path);
    asset->name = std::string(file.substr(0, file.size() - extension.size()));
    s.cache.insert_or_assign(std::string(path), asset);
    return asset;
}

std::shared_ptr<Asset> Resources::LoadAs(std::string_view path, std::type_index type) {
    std::shared_ptr<Asset> asset = LoadAny(path);
    if (!asset) return nullptr;
    const Asset& loaded = *asset;
    // typeid on a reference to a polymorphic object gives its dynamic type, not Asset.
    const std::type_index actual = typeid(loaded);
    if (actual == type || type == std::type_index(typeid(Asset))) return asset;
    bool known = false;
    if (RegisteredAs(actual, type, known)) return asset;
    return known ? nullptr : asset;
}

bool Resources::IsCached(std::string_view path) {
    State& s = GetState();
    return s.cache.find(path) != s.cache.end();
}

namespace {

// Trailing slashes go because Below adds its own: "assets//" becomes "assets", while "/" stays.
// The comparison is textual, so another spelling of the same folder still drops the cache.
void ReplaceFolder(std::string& current, std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder == current) return;
    current = std::move(folder);
    Resources::ClearCache();
}

std::string Below(const std::string& folder, std::string_view path, std::string_view extension) {
    std::string out = folder;
    out += '/';
    out += path;
    out += extension;
    return out;
}

}  // namespace

void Resources::SetRoot(std::string folder) {
    ReplaceFolder(GetState().root, std::move(folder));
}

const std::string& Resources::Root() {
    return GetState().root;
}

void Resources::SetGeneratedRoot(std::string folder) {
    ReplaceFolder(GetState().generatedRoot, std::move(folder));
}

const std::string& Resources::GeneratedRoot() {
    return GetState().generatedRoot;
}

std::vector<std::string> Resources::SearchPath() {
    const State& s = GetState();
    std::vector<std::string> folders{s.root};
    if (!s.generatedRoot.empty()) folders.push_back(s.generatedRoot);
    return folders;
}

// The result may name a file that does not exist, so callers check it before opening. With root
// "assets" and generated root "gen", "Icons/Star" plus ".png" gives "assets/Icons/Star.png" if
// that exists, else "gen/Icons/Star.png" if that exists, else the first again.
std::string Resources::FilePath(std::string_view path, std::string_view extension) {
    const State& s = GetState();
    std::string authored = Below(s.root, path, extension);
    if (s.generatedRoot.empty() || IsFile(authored)) return authored;
    std::string generated = Below(s.generatedRoot, path, extension);
    return IsFile(generated) ? generated : authored;
}

void Resources::RegisterJsonAsset(std::string typeName, std::type_index type,
                                  std::vector<std::type_index> bases, JsonLoader loader) {
    State& s = GetState();
    if (s.jsonByName.count(typeName) != 0) {
        Log::Error("Asset type name '" + typeName + "' is registered twice; files of that type load as the " +
                   "first one registered.");
        return;
    }
    // Copies typeName, since the map insertion below still needs it and moves it.
    s.jsonTypes.push_back(JsonAssetType{typeName, type, std::move(bases), std::move(loader)});
    s.jsonByName.emplace(std::move(typeName), &s.jsonTypes.back());
}

void Resources::RegisterMediaAsset(std::type_index type, std::vector<std::string> extensions,
                                   MediaLoader loader) {
    // The base list stays empty, so LoadAs returns a media asset only for its own type or for
    // Asset.
    GetState().mediaTypes.push_back(MediaAssetType{type, std::move(extensions), {}, std::move(loader)});
}

int Resources::ReleaseUnreferenced() {
    State& s = GetState();
    int dropped = 0;
    // Dropping an asset may leave others held only by the cache: repeat until nothing changes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            // A count of 1 means the cache is the sole holder. Say texture "a" is held by template
            // "b": the first pass skips "a" (count 2) and drops "b", the second drops "a", the
            // third finds nothing, and 2 is returned. Assets that hold each other never reach 1
            // and stay.
            if (it->second.use_count() == 1) {
                // Keeps the asset alive until its entry is gone, so its destructor runs with the
                // map and the iterator already in order.
                std::shared_ptr<Asset> last = std::move(it->second);
                it = s.cache.erase(it);
                last.reset();
                ++dropped;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

void Resources::ClearCache() {
    // Moved out first: destroying an asset may release others, which must not touch a map being cleared.
    auto cache = std::move(GetState().cache);
    // A moved-from map is valid but its content is unspecified; this makes it surely empty. Assets
    // held elsewhere live on, and loading their path again makes a second, separate object.
    GetState().cache.clear();
    cache.clear();
}

void Resources::Put(std::string path, std::shared_ptr<Asset> asset) {
    State& s = GetState();
    if (!IsConfinedPath(path)) {
        Log::Error("Asset path '" + path + "' leaves the assets folder: nothing was put in the cache.");
        return;
    }
    if (!asset) {
        auto it = s.cache.find(path);
        if (it != s.cache.end()) s.cache.erase(it);
        return;
    }
    // Overwrites an earlier path, so an asset put under two paths reports the last one.
    asset->path = path;
    if (asset->name.empty()) {
        std::string_view file = FileNameOf(path);
        asset->name = std::string(file.substr(0, file.size() - ExtensionOf(path).size()));
    }
    // `path` is moved last because the name above is cut from a view into it. A replaced asset
    // leaves the cache but stays valid for its other holders.
    s.cache.insert_or_assign(std::move(path), std::move(asset));
}

// ---- asset fields ----

namespace AssetJson {

JsonValue WriteReference(const std::shared_ptr<Asset>& asset, JsonContext* context) {
    // An AssetReferenceContext takes over the whole decision. dynamic_cast of a null context gives
    // null, so no context means the plain path form below.
    if (auto* own = dynamic_cast<AssetReferenceContext*>(context)) return own->WriteAsset(asset);
    if (!asset || asset->Path().empty()) return JsonValue();
    return JsonValue(asset->Path());
}

bool ReadReference(const JsonValue& json, std::shared_ptr<Asset>& asset, JsonContext* context,
                   std::string& error) {
    if (auto* own = dynamic_cast<AssetReferenceContext*>(context)) return own->ReadAsset(json, asset, error);
    if (json.IsNull() || (json.IsString() && json.AsString().empty())) {
        asset.reset();
        return true;
    }
    if (!json.IsString()) {
        error = "expected a resource path";
        return false;
    }
    // Loads untyped, so checking that the asset suits the field is left to the caller. On failure
    // `asset` keeps its former value; only a null or empty path clears it.
    std::shared_ptr<Asset> loaded = Resources::LoadAny(json.AsString());
    if (!loaded) {
        error = "no asset at '" + json.AsString() + "'";
        return false;
    }
    asset = std::move(loaded);
    return true;
}

}  // namespace AssetJson

}  // namespace Engine
