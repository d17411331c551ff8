// Object files and copies. Sections: 1. the builder (two-phase creation from nodes); 2. the writer
// (numbering a live subtree, node form); 3. the contexts of files (ids) and copies (ids, outside objects,
// assets by identity); 4. the public calls.

#include "engine/resources/ObjectNodes.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/storage/Fields.h"

namespace Engine::ObjectNodes {
namespace {

// Valid layers are 0 to kLayerCount - 1. The error text in ReadHeader spells out "0 to 31", so the
// two have to change together.
constexpr std::int64_t kLayerCount = 32;

// Returns false on every call, so a caller can set the error and leave in one statement. An empty
// `where` leaves the reason alone; otherwise the text reads like "object 'Root/Panel', transform:
// reason".
bool Fail(std::string& error, const std::string& where, std::string_view reason) {
    error = where.empty() ? std::string(reason) : where + ": " + std::string(reason);
    return false;
}

std::string ObjectLabel(const std::string& path) {
    return "object '" + path + "'";
}

// The registered type of a transform node's "type", or null with `plain` set for the plain transform.
// Null with `plain` false when the name is unknown or names something that is not a transform.
const ComponentType* FindTransformType(std::string_view name, bool& plain) {
    plain = false;
    const ComponentType* type = TypeRegistry::Find(name);
    // The name "Transform" works even when the registry does not know it, because plain transforms
    // are read without a registered type.
    if (!type) {
        plain = name == "Transform";
        return nullptr;
    }
    // The type is compared as well as the name, so the plain transform is recognised under
    // whichever name the registry finds it by.
    if (type->type == std::type_index(typeid(Transform))) {
        plain = true;
        return nullptr;
    }
    if (!type->create) return nullptr;
    // Nothing consulted here says whether a type is a transform, so one instance is created,
    // tested and dropped again. Every call for a non-plain type therefore runs that component's
    // constructor once.
    std::unique_ptr<Component> probe = type->create();
    return dynamic_cast<Transform*>(probe.get()) ? type : nullptr;
}

// The name a component type is written under: its simple name, or its full name when another type
// registered first holds the simple one.
const std::string& WrittenName(const ComponentType& type) {
    return TypeRegistry::Find(type.simpleName) == &type ? type.simpleName : type.fullName;
}

// ---- 1. Builder -------------------------------------------------------------------------------------

struct BuiltObject {
    // Not owned here: the object belongs to the builder's `roots` or `loose`, or to its parent
    // when it was created in a world.
    SceneObject* object = nullptr;
    std::vector<Component*> components;  // [0] the transform, then one per component node (null: skipped)
};

// A field read put off until every object exists, since a reference may name an object that comes
// later in the file. `node` points into the caller's JSON, which must stay alive and unchanged
// until ReadFields has run.
struct PendingRead {
    Component* component = nullptr;
    const JsonValue* node = nullptr;
    const ComponentType* type = nullptr;  // null: the plain transform
    std::string where;
};

// Off-world builds (checking a file as it loads) create every object on its own without linking children
// to parents, which needs no world; references still resolve to the objects built.
class Builder {
public:
    // Call order: AddRoot for each root node, then ReadFields once, then TakeRoots if the objects
    // are wanted. Objects that are not taken are destroyed with the builder, which is how a failed
    // build is discarded.
    Builder(std::string_view source, bool offWorld) : source(source), offWorld(offWorld) {}

    // Phase 1 for one root node and its subtree.
    bool AddRoot(const JsonValue& node, std::string& error) { return CreateObject(node, nullptr, "", error); }

    // Phase 2: every transform's and component's fields, in node order.
    bool ReadFields(JsonContext& context, std::string& where, std::string& error) {
        for (const PendingRead& r : reads) {
            where = r.where;
            std::string fieldError;
            bool ok = true;
            // The static_cast holds because AddTransform is what queues entries without a type,
            // and it queues them with the object's transform.
            if (!r.type) {
                ReadResult read = FromJson(*r.node, static_cast<Transform&>(*r.component), &context);
                ok = read.ok;
                fieldError = read.error;
            } else if (r.type->readFields) {
                ok = r.type->readFields(*r.node, *r.component, &context, fieldError);
            }
            // The first failure ends the read, leaving later components with their default fields;
            // callers then drop the whole build.
            if (!ok) return Fail(error, r.where, fieldError);
        }
        return true;
    }

    // The built roots with their own active flags back.
    std::vector<std::unique_ptr<SceneObject>> TakeRoots() {
        // The flags come back only now, so this belongs after ReadFields: an object activated
        // earlier could run with fields that are not set yet.
        for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(rootActive[i]);
        // `roots` is a member, so it needs the explicit move; a plain return would try to copy the
        // unique_ptrs. Ownership passes to the caller and the builder keeps only plain pointers to
        // the objects.
        return std::move(roots);
    }

    const BuiltObject* FindId(std::int64_t id) const {
        // Id 0 means "no id" and is never entered in the map, so looking it up gives null.
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : &built[it->second];
    }
    const std::string& Source() const { return source; }

private:
    // What a node says about its object itself.
    struct NodeHeader {
        std::string name = "Object";
        std::string path;   // "Root/Panel/Button"
        std::string label;  // for errors
        bool active = true;
        std::int64_t layer = 0;
        std::int64_t id = 0;
    };

    // One node: its header, a new object, its transform, its components, then its children in order.
    bool CreateObject(const JsonValue& node, SceneObject* parent, const std::string& parentPath,
                      std::string& error) {
        NodeHeader header;
        if (!ReadHeader(node, parentPath, header, error)) return false;
        SceneObject* object = NewObject(header, parent);
        const size_t index = built.size();
        // Slot 0 holds the transform the object was created with; AddTransform overwrites it when
        // a registered type takes its place. The object is recorded before its children, so
        // `built` is in depth-first pre-order.
        built.push_back(BuiltObject{object, {object->GetTransform()}});
        // Registered here and not in ReadHeader, which only checks. Children are read later, so a
        // child that repeats its parent's id is caught too.
        if (header.id != 0) byId.emplace(header.id, index);
        if (!AddTransform(node, object, index, header.label, error)) return false;
        if (!AddComponents(node, object, index, header.label, error)) return false;
        if (const JsonValue* children = node.Find("children")) {
            if (!children->IsArray()) return Fail(error, header.label, "children: expected an array");
            for (const JsonValue& child : children->Items()) {
                // A failure deep in the tree stops every level above it. What was built so far
                // stays with the builder.
                if (!CreateObject(child, object, header.path, error)) return false;
            }
        }
        return true;
    }

    // The name, active flag, layer and id, each checked for its kind; the id also for being unused.
    bool ReadHeader(const JsonValue& node, const std::string& parentPath, NodeHeader& header,
                    std::string& error) const {
        // Label for errors found before the name is known, for example "Root/Panel/(child)" for a
        // nameless child of Panel.
        const std::string unnamed = parentPath.empty() ? "(root)" : parentPath + "/(child)";
        if (!node.IsObject()) return Fail(error, ObjectLabel(unnamed), "expected an object node");
        // The name is read before the other keys because their error labels contain the path built
        // from it. A missing name leaves "Object".
        if (const JsonValue* v = node.Find("name")) {
            if (!v->IsString()) return Fail(error, ObjectLabel(unnamed), "name: expected a string");
            header.name = v->AsString();
        }
        header.path = parentPath.empty() ? header.name : parentPath + "/" + header.name;
        header.label = ObjectLabel(header.path);
        const std::string& label = header.label;
        if (const JsonValue* v = node.Find("active")) {
            if (!v->IsBool()) return Fail(error, label, "active: expected a boolean");
            header.active = v->AsBool();
        }
        if (const JsonValue* v = node.Find("layer")) {
            if (!v->IsInteger() || v->AsInteger() < 0 || v->AsInteger() >= kLayerCount) {
                return Fail(error, label, "layer: expected an integer from 0 to 31");
            }
            header.layer = v->AsInteger();
        }
        if (const JsonValue* v = node.Find("id")) {
            if (!v->IsInteger() || v->AsInteger() < 0)
                return Fail(error, label, "id: expected an integer >= 0");
            header.id = v->AsInteger();
            // Several objects may have id 0, since it stands for none; any other id must be unique
            // across all roots of one builder, or a reference to it would be ambiguous.
            if (header.id != 0 && byId.count(header.id) != 0) {
                return Fail(error, label,
                            "id " + std::to_string(header.id) + " is used by another object of the file");
            }
        }
        return true;
    }

    // A root is built inactive so that children created under it get no calls (TakeRoots restores its
    // flag); off-world children stay loose; in a world they are created under their parent.
    SceneObject* NewObject(const NodeHeader& header, SceneObject* parent) {
        SceneObject* object = nullptr;
        if (!parent) {
            // `roots` and `rootActive` grow together; TakeRoots pairs them by index.
            roots.push_back(std::make_unique<SceneObject>(header.name));
            rootActive.push_back(header.active);
            object = roots.back().get();
            object->SetActive(false);
        } else if (offWorld) {
            // The builder keeps loose children alive until it is destroyed, because no parent owns
            // them and ReadFields still has to reach them.
            loose.push_back(std::make_unique<SceneObject>(header.name));
            object = loose.back().get();
            // A child gets its own flag at once. Only the root's is held back, and while the root
            // is inactive nothing below it is active in the hierarchy.
            object->SetActive(header.active);
        } else {
            object = SceneObject::Create(header.name, parent);
            object->SetActive(header.active);
        }
        // ReadHeader has limited the layer to 0 to 31, so narrowing it to int loses nothing.
        object->SetLayer(static_cast<int>(header.layer));
        return object;
    }

    // The node's "transform": its registered type replaces the plain transform; its fields are read in
    // phase 2.
    bool AddTransform(const JsonValue& node, SceneObject* object, size_t index, const std::string& label,
                      std::string& error) {
        const JsonValue* t = node.Find("transform");
        // Without a "transform" key the object keeps its default transform and no read is queued
        // for it.
        if (!t) return true;
        if (!t->IsObject()) return Fail(error, label, "transform: expected an object");
        const ComponentType* type = nullptr;
        if (const JsonValue* typeName = t->Find("type")) {
            if (!typeName->IsString()) return Fail(error, label, "transform.type: expected a type name");
            bool plain = false;
            type = FindTransformType(typeName->AsString(), plain);
            // An unknown type fails the build here, while an unknown component is only skipped.
            // Prepare removes such types first, so nodes that went through it do not stop at this
            // point.
            if (!type && !plain) {
                return Fail(error, label, "unknown transform type '" + typeName->AsString() + "'");
            }
        }
        if (type) {
            std::unique_ptr<Component> created = type->create();
            // FindTransformType returned this type only after a dynamic_cast of an instance from
            // the same `create`, so the static_cast is valid. The released pointer goes straight
            // into a new unique_ptr of the derived type.
            auto* transform = static_cast<Transform*>(created.release());
            object->ReplaceTransform(std::unique_ptr<Transform>(transform));
            // Without this, slot 0 would still name the replaced transform, and a copied reference
            // [id, 0] would lead to it.
            built[index].components[0] = transform;
        }
        // GetTransform is called after the replacement, so the queued read fills the transform the
        // object ends up with.
        reads.push_back(PendingRead{object->GetTransform(), t, type, label + ", transform"});
        return true;
    }

    // The node's "components" in order, each with its enabled flag; an unknown type is logged and skipped
    // (its slot stays, empty, so later references by index still match).
    bool AddComponents(const JsonValue& node, SceneObject* object, size_t index, const std::string& label,
                       std::string& error) {
        const JsonValue* list = node.Find("components");
        if (!list) return true;
        if (!list->IsArray()) return Fail(error, label, "components: expected an array");
        for (const JsonValue& entry : list->Items()) {
            const JsonValue* typeName = entry.IsObject() ? entry.Find("type") : nullptr;
            if (!typeName || !typeName->IsString()) {
                return Fail(error, label, "a component entry needs a \"type\" naming its registered type");
            }
            const ComponentType* type = TypeRegistry::Find(typeName->AsString());
            if (!type || !type->create) {
                Log::Error(source + ": unknown component type '" + typeName->AsString() + "' on " + label +
                           ": the component is skipped.");
                // For the entries A, unknown, B the slots become transform, A, null, B: B keeps
                // place 3, and a reference to place 2 reads as null.
                built[index].components.push_back(nullptr);
                continue;
            }
            std::unique_ptr<Component> component = type->create();
            // A transform in this list would give the object a second one, so it is refused. The
            // check needs an instance, which is dropped on failure.
            if (dynamic_cast<Transform*>(component.get())) {
                return Fail(error, label,
                            "transform type '" + typeName->AsString() +
                                "' listed as a component: give it as the object's \"transform\"");
            }
            if (const JsonValue* enabled = entry.Find("enabled")) {
                if (!enabled->IsBool()) {
                    return Fail(error, label + ", component " + type->simpleName,
                                "enabled: expected a boolean");
                }
                // Set before AddComponent, so the component joins the object with its flag already
                // in place.
                component->SetEnabled(enabled->AsBool());
            }
            // The object takes ownership; the plain pointer stays behind for references and for
            // the field read.
            Component* raw = object->AddComponent(std::move(component));
            built[index].components.push_back(raw);
            // The whole entry is passed on, so a field shares its keys with "type" and "enabled".
            // That is why AppendFields keeps those names out when writing.
            reads.push_back(PendingRead{raw, &entry, type, label + ", component " + type->simpleName});
        }
        return true;
    }

    std::string source;
    bool offWorld;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<bool> rootActive;
    std::vector<std::unique_ptr<SceneObject>> loose;
    // A deque leaves existing elements where they are when it grows at the end, so a pointer from
    // FindId is not moved by later additions.
    std::deque<BuiltObject> built;
    std::map<std::int64_t, size_t> byId;
    std::vector<PendingRead> reads;
};

// ---- 2. Writer --------------------------------------------------------------------------------------

// Components that can be written: registered, creatable, not the transform and not marked.
const ComponentType* WritableType(const Component& component) {
    // Number and WriteNode both rely on this test. If they chose different components, the places
    // in copied references would no longer match the slots of the builder.
    if (component.IsMarked() || dynamic_cast<const Transform*>(&component)) return nullptr;
    const ComponentType* type = TypeRegistry::Of(component);
    return type && type->create ? type : nullptr;
}

// Ids of a subtree in depth-first pre-order, and each component's place on its object (0 the transform,
// then 1, 2, ... for the components written).
struct IdTable {
    std::map<const SceneObject*, std::int64_t> objects;
    std::map<const Component*, std::pair<std::int64_t, std::int64_t>> components;
    // Starts at 1 because 0 stands for no object. A root with children A and C, where A has a
    // child B, gets root 1, A 2, B 3, C 4.
    std::int64_t next = 1;

    void Number(const SceneObject& object) {
        const std::int64_t id = next++;
        objects.emplace(&object, id);
        components.emplace(object.GetTransform(), std::make_pair(id, std::int64_t{0}));
        std::int64_t place = 1;
        for (const auto& c : object.Components()) {
            // Only written components use up a place. With A, an unregistered X and B, A gets 1
            // and B gets 2, the slots they take when the builder reads the written node.
            if (WritableType(*c)) components.emplace(c.get(), std::make_pair(id, place++));
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            // A marked child is left out with everything below it, so references to those objects
            // count as outside the subtree. WriteNode has to skip the same children. The root's
            // own mark is not looked at.
            if (!object.Child(i)->IsMarked()) Number(*object.Child(i));
        }
    }
};

// Appends `fields` (an object) to `node`, leaving out the keys object files reserve.
void AppendFields(JsonValue& node, const JsonValue& fields, const std::string& typeName, bool allowEnabled) {
    for (size_t i = 0; i < fields.Size(); ++i) {
        const std::string& key = fields.KeyAt(i);
        // "type" is reserved everywhere. "enabled" is reserved for component entries alone, as
        // AddTransform gives that key no meaning of its own.
        if (key == "type" || (!allowEnabled && key == "enabled")) {
            Log::Error(typeName + " has a serialised field named '" + key +
                       "', which object files reserve: rename the field, it is left out of the file.");
            continue;
        }
        node.Set(key, fields.At(i));
    }
}

JsonValue WriteTransform(const Transform& transform, JsonContext* context) {
    // typeid gives the dynamic type, so a class derived from Transform does not match and goes on
    // below. The plain form has no "type" key, which AddTransform takes as a plain transform.
    if (typeid(transform) == typeid(Transform)) return ToJson(transform, context);
    const ComponentType* type = TypeRegistry::Of(transform);
    if (!type || !type->writeFields || !type->create) {
        Log::Error(std::string("Transform type ") + typeid(transform).name() +
                   " is not registered with ENGINE_COMPONENT: it is written as a plain transform.");
        // Only what the plain Transform writes is kept; fields added by the derived class are lost
        // from the file or copy.
        return ToJson(transform, context);
    }
    JsonValue node = JsonValue::MakeObject();
    node.Set("type", WrittenName(*type));
    JsonValue fields;
    type->writeFields(transform, fields, context);
    AppendFields(node, fields, type->simpleName, true);
    return node;
}

JsonValue WriteNode(const SceneObject& object, const IdTable& table, JsonContext* context) {
    JsonValue node = JsonValue::MakeObject();
    // `at` throws when the object has no id, so the table must have been numbered from this
    // subtree, with no change to it in between.
    node.Set("id", table.objects.at(&object));
    node.Set("name", object.Name());
    node.Set("active", object.IsActive());
    node.Set("layer", object.Layer());
    node.Set("transform", WriteTransform(*object.GetTransform(), context));
    JsonValue components = JsonValue::MakeArray();
    for (const auto& c : object.Components()) {
        // Marked components are left out silently. The transform has been written under its own
        // key and must not appear twice, since AddComponents refuses transforms.
        if (c->IsMarked() || c.get() == object.GetTransform()) continue;
        const ComponentType* type = WritableType(*c);
        // This also applies to copies, which are built from the same nodes: an unregistered
        // component is missing from the copy, and the error is logged on each one.
        if (!type) {
            Log::Error("Component " + TypeRegistry::SimpleNameOf(*c) + " on '" + object.Name() +
                       "' is not registered with ENGINE_COMPONENT (or cannot be created by name): it is left "
                       "out.");
            continue;
        }
        JsonValue entry = JsonValue::MakeObject();
        entry.Set("type", WrittenName(*type));
        if (!c->IsEnabled()) entry.Set("enabled", false);
        // A type without writeFields still gets an entry with its name, so the component is
        // created again with default fields.
        if (type->writeFields) {
            JsonValue fields;
            type->writeFields(*c, fields, context);
            AppendFields(entry, fields, type->simpleName, false);
        }
        components.Append(std::move(entry));
    }
    node.Set("components", std::move(components));
    JsonValue children = JsonValue::MakeArray();
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.Child(i);
        if (!child->IsMarked()) children.Append(WriteNode(*child, table, context));
    }
    node.Set("children", std::move(children));
    return node;
}

// ---- 3. Contexts ------------------------------------------------------------------------------------

bool ReadObjectId(const JsonValue& json, std::int64_t& id, std::string& error) {
    // Null and 0 both mean no object. Negative ids pass here and are judged by the caller: the
    // file context refuses them, the copy context takes them as outside objects.
    if (json.IsNull()) {
        id = 0;
        return true;
    }
    if (!json.IsInteger()) {
        error = "expected an object id (an integer, 0 for none)";
        return false;
    }
    id = json.AsInteger();
    return true;
}

// Reading a file: ids name the objects built from it; asset paths load through Resources, and the assets
// read can be kept (a loaded file holds what it references, so releasing unreferenced assets keeps them).
class FileReadContext final : public ObjectReferenceContext, public AssetReferenceContext {
public:
    // Holds the builder by reference, so the builder must outlive the context, and phase 1 must be
    // complete before ids are looked up.
    FileReadContext(const Builder& builder, bool reportMissing, std::vector<std::shared_ptr<Asset>>* keep)
        : builder(builder), reportMissing(reportMissing), keep(keep) {}

    JsonValue WriteReference(const EngineObject&) override { return JsonValue(); }
    bool ReadReference(const JsonValue& json, EngineObject*& target, std::string& error) override {
        std::int64_t id = 0;
        if (!ReadObjectId(json, id, error)) return false;
        if (id == 0) {
            target = nullptr;
            return true;
        }
        const BuiltObject* found = id > 0 ? builder.FindId(id) : nullptr;
        // An id that names nothing is an error in a file and fails the whole read, whereas
        // CopyReadContext leaves the target null and carries on.
        if (!found) {
            error = "no object with id " + std::to_string(id) + " in this file";
            return false;
        }
        // The target is the object even when the reference was written for a component, because
        // FileWriteContext stores only the owner's id.
        target = found->object;
        return true;
    }
    void MissingComponent(const JsonValue& json) override {
        // Prepare turns this on and Build turns it off, so the warning appears when a file is
        // checked and not again with every object built from it.
        if (!reportMissing) return;
        Log::Warning(builder.Source() + ": " + where + ": the object with id " + JsonWrite(json) +
                     " has no component of the referenced type; the reference is left empty.");
    }
    JsonValue WriteAsset(const std::shared_ptr<Asset>& asset) override {
        return AssetJson::WriteReference(asset, nullptr);
    }
    bool ReadAsset(const JsonValue& json, std::shared_ptr<Asset>& asset, std::string& error) override {
        if (!AssetJson::ReadReference(json, asset, nullptr, error)) return false;
        // Null assets are not kept. Repeated ones are, and Prepare filters them out.
        if (asset && keep) keep->push_back(asset);
        return true;
    }

    // Public because Prepare and Build hand it to ReadFields, which updates it before each read;
    // MissingComponent then prints it.
    std::string where;

private:
    const Builder& builder;
    bool reportMissing;
    std::vector<std::shared_ptr<Asset>>* keep;
};

// Writing a file: ids of the subtree; anything outside is none.
class FileWriteContext final : public ObjectReferenceContext {
public:
    explicit FileWriteContext(const IdTable& table) : table(table) {}

    JsonValue WriteReference(const EngineObject& target) override {
        const SceneObject* object = dynamic_cast<const SceneObject*>(&target);
        if (!object) {
            // A component is reduced to its owner, so a file does not record which component was
            // meant. One without an owner is written as 0.
            if (const auto* component = dynamic_cast<const Component*>(&target)) object = component->Owner();
        }
        auto it = object ? table.objects.find(object) : table.objects.end();
        return JsonValue(it == table.objects.end() ? std::int64_t{0} : it->second);
    }
    bool ReadReference(const JsonValue&, EngineObject*&, std::string& error) override {
        error = "not a reading context";
        return false;
    }

private:
    const IdTable& table;
};

// Copying in memory: objects inside as ids, components inside as [id, place], objects outside as -n (an
// index into `outside`), assets as an index into `assets`, so nothing is looked up again by path.
struct CopyTables {
    // The position in each list is the number written into the JSON, so entries are only ever
    // appended while a copy is being made.
    std::vector<Ref<EngineObject>> outside;
    std::vector<std::shared_ptr<Asset>> assets;
};

class CopyWriteContext final : public ObjectReferenceContext, public AssetReferenceContext {
public:
    CopyWriteContext(const IdTable& table, CopyTables& tables) : table(table), tables(tables) {}

    JsonValue WriteReference(const EngineObject& target) override {
        if (const auto* object = dynamic_cast<const SceneObject*>(&target)) {
            auto it = table.objects.find(object);
            // An object outside the table falls through to the outside list below, as does a
            // component that was not numbered, so such a reference keeps pointing to the original.
            if (it != table.objects.end()) return JsonValue(it->second);
        } else if (const auto* component = dynamic_cast<const Component*>(&target)) {
            auto it = table.components.find(component);
            if (it != table.components.end()) {
                JsonValue pair = JsonValue::MakeArray();
                pair.Append(it->second.first);
                pair.Append(it->second.second);
                return pair;
            }
        }
        // The const_cast is needed because the list holds non-const references. Each write adds an
        // entry, even for an object already listed.
        tables.outside.emplace_back(const_cast<EngineObject*>(&target));
        // The size is taken after the append, so the first outside object is -1, the second -2,
        // and 0 stays free for none.
        return JsonValue(-static_cast<std::int64_t>(tables.outside.size()));
    }
    bool ReadReference(const JsonValue&, EngineObject*&, std::string& error) override {
        error = "not a reading context";
        return false;
    }
    JsonValue WriteAsset(const std::shared_ptr<Asset>& asset) override {
        // No asset is written as null because 0 is a real index, that of the first asset.
        if (!asset) return JsonValue();
        tables.assets.push_back(asset);
        return JsonValue(static_cast<std::int64_t>(tables.assets.size() - 1));
    }
    bool ReadAsset(const JsonValue&, std::shared_ptr<Asset>&, std::string& error) override {
        error = "not a reading context";
        return false;
    }

private:
    const IdTable& table;
    CopyTables& tables;
};

class CopyReadContext final : public ObjectReferenceContext, public AssetReferenceContext {
public:
    CopyReadContext(const Builder& builder, const CopyTables& tables) : builder(builder), tables(tables) {}

    JsonValue WriteReference(const EngineObject&) override { return JsonValue(); }
    bool ReadReference(const JsonValue& json, EngineObject*& target, std::string& error) override {
        target = nullptr;
        // An array of two integers is a component: [3, 0] is the transform of object 3 and [3, 2]
        // its second written component.
        if (json.IsArray() && json.Size() == 2 && json.At(0).IsInteger() && json.At(1).IsInteger()) {
            const BuiltObject* found = builder.FindId(json.At(0).AsInteger());
            const std::int64_t place = json.At(1).AsInteger();
            // A pair that leads nowhere leaves the target null and still succeeds, as does an
            // empty slot.
            if (found && place >= 0 && place < static_cast<std::int64_t>(found->components.size())) {
                target = found->components[static_cast<size_t>(place)];
            }
            return true;
        }
        std::int64_t id = 0;
        if (!ReadObjectId(json, id, error)) return false;
        if (id > 0) {
            if (const BuiltObject* found = builder.FindId(id)) target = found->object;
        } else if (id < 0 && static_cast<size_t>(-id) <= tables.outside.size()) {
            // Undoes the numbering of CopyWriteContext: -3 is the third entry, outside[2].
            target = tables.outside[static_cast<size_t>(-id) - 1].Get();
        }
        return true;
    }
    JsonValue WriteAsset(const std::shared_ptr<Asset>&) override { return JsonValue(); }
    bool ReadAsset(const JsonValue& json, std::shared_ptr<Asset>& asset, std::string& error) override {
        asset.reset();
        if (json.IsNull()) return true;
        if (!json.IsInteger() || json.AsInteger() < 0 ||
            json.AsInteger() >= static_cast<std::int64_t>(tables.assets.size())) {
            error = "expected an asset index of the copy";
            return false;
        }
        // The same shared pointer is handed out, so copy and original share the asset.
        asset = tables.assets[static_cast<size_t>(json.AsInteger())];
        return true;
    }

private:
    const Builder& builder;
    const CopyTables& tables;
};

// Removes unknown component types and unknown transform types from a file's nodes, logging each.
void StripUnknownTypes(JsonValue& node, const std::string& source, const std::string& parentPath) {
    // Malformed nodes are passed over here; the builder reports them with a proper error
    // afterwards.
    if (!node.IsObject()) return;
    const JsonValue* nameValue = node.Find("name");
    const std::string name = nameValue && nameValue->IsString() ? nameValue->AsString() : "Object";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (JsonValue* t = node.Find("transform"); t && t->IsObject()) {
        if (const JsonValue* typeName = t->Find("type"); typeName && typeName->IsString()) {
            bool plain = false;
            if (!FindTransformType(typeName->AsString(), plain) && !plain) {
                Log::Error(source + ": unknown transform type '" + typeName->AsString() + "' on " +
                           ObjectLabel(path) + ": a plain transform is used.");
                // Without its type the node goes through AddTransform as a plain transform instead
                // of failing the build.
                t->Remove("type");
            }
        }
    }
    if (JsonValue* list = node.Find("components"); list && list->IsArray()) {
        JsonValue kept = JsonValue::MakeArray();
        bool removed = false;
        for (const JsonValue& entry : list->Items()) {
            const JsonValue* typeName = entry.IsObject() ? entry.Find("type") : nullptr;
            if (typeName && typeName->IsString()) {
                const ComponentType* type = TypeRegistry::Find(typeName->AsString());
                if (!type || !type->create) {
                    Log::Error(source + ": unknown component type '" + typeName->AsString() + "' on " +
                               ObjectLabel(path) + ": the component is skipped.");
                    removed = true;
                    continue;
                }
            }
            // Entries without a usable type name are kept on purpose, so that AddComponents
            // rejects them. Closing the gaps left by removed entries is harmless, as references in
            // files name objects and not component places.
            kept.Append(entry);
        }
        if (removed) *list = std::move(kept);
    }
    if (JsonValue* children = node.Find("children"); children && children->IsArray()) {
        for (size_t i = 0; i < children->Size(); ++i) StripUnknownTypes(children->At(i), source, path);
    }
}

}  // namespace

// ---- 4. Public calls --------------------------------------------------------------------------------

bool Prepare(JsonValue& nodes, std::string_view source, std::string& error,
             std::vector<std::shared_ptr<Asset>>* referencedAssets) {
    if (!nodes.IsArray()) return Fail(error, "", "expected an array of object nodes");
    const std::string sourceText(source);
    // Changes the caller's nodes. Later builds from the same nodes then meet no unknown types and
    // do not log them again, as long as the registry stays the same.
    for (size_t i = 0; i < nodes.Size(); ++i) StripUnknownTypes(nodes.At(i), sourceText, "");
    // A full trial build: reading every field finds bad values and dangling ids now. Its objects
    // are thrown away on return.
    Builder builder(source, true);
    for (const JsonValue& root : nodes.Items()) {
        if (!builder.AddRoot(root, error)) return false;
    }
    std::vector<std::shared_ptr<Asset>> assets;
    FileReadContext context(builder, true, &assets);
    if (!builder.ReadFields(context, context.where, error)) return false;
    if (referencedAssets) {
        // Reached only on success, so after a failure the caller's list is as it was. Each asset
        // is listed once, in the order first read.
        referencedAssets->clear();
        for (auto& asset : assets) {
            if (std::find(referencedAssets->begin(), referencedAssets->end(), asset) ==
                referencedAssets->end()) {
                referencedAssets->push_back(std::move(asset));
            }
        }
    }
    return true;
}

std::vector<std::unique_ptr<SceneObject>> Build(const JsonValue& nodes, std::string_view source,
                                                std::string& error) {
    if (!nodes.IsArray()) {
        Fail(error, "", "expected an array of object nodes");
        // An empty result also comes from an empty array, so callers have to look at `error` to
        // tell the two apart; it is written only on failure.
        return {};
    }
    Builder builder(source, false);
    for (const JsonValue& root : nodes.Items()) {
        if (!builder.AddRoot(root, error)) return {};
    }
    // No asset list is passed: the assets are held by the fields that were read, not by this call.
    FileReadContext context(builder, false, nullptr);
    if (!builder.ReadFields(context, context.where, error)) return {};
    return builder.TakeRoots();
}

std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, std::string& error) {
    IdTable table;
    // The whole subtree is numbered before anything is written. Otherwise a reference to an object
    // further down would look like one to the outside, and the copy would point into the original.
    table.Number(source);
    CopyTables tables;
    CopyWriteContext writer(table, tables);
    const JsonValue node = WriteNode(source, table, &writer);
    Builder builder("copy of '" + source.Name() + "'", false);
    if (!builder.AddRoot(node, error)) return nullptr;
    // Needs the builder's finished id map and the filled tables, and `node` must still be alive,
    // because the queued reads point into it.
    CopyReadContext reader(builder, tables);
    std::string where;
    if (!builder.ReadFields(reader, where, error)) return nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots = builder.TakeRoots();
    // One node was added, so there is exactly one root. It has no parent yet; placing it is left
    // to the caller.
    return std::move(roots.front());
}

JsonValue Write(const SceneObject& root) {
    // Ids are given afresh on each write, starting at 1 for the root, so they are not stable names
    // for objects between two writes.
    IdTable table;
    table.Number(root);
    FileWriteContext context(table);
    return WriteNode(root, table, &context);
}

}  // namespace Engine::ObjectNodes
