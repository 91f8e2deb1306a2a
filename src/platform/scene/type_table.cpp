/*
 * Fills objects and records from JSON by the field tables of their types. ReadObject() finds a
 * type by name, makes the object and hands it to ReadFields(), which looks up each JSON member in
 * the table and calls that field's reader. A reader may come back here for a nested record or an
 * object written in place. Errors gain the name or index of each level on their way out.
 */
#include "platform/scene/type_table.h"

#include <map>
#include <span>
#include <typeindex>

#include "platform/base/json.h"
#include "platform/base/service.h"
#include "platform/base/within.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

struct RegisteredTypes {
    // Both maps only point at the tables, which must outlive them. The transparent std::less<>
    // lets FindType() search by a string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byClass;
};

void ReadFloats(std::span<float> floats, const Json& array) {
    // Checked first, so that the loop cannot index past the end of the array.
    detail::RequireElementCount(array, floats.size());
    const Json::Array& elements = array.AsArray();
    for (std::size_t i = 0; i < floats.size(); ++i) floats[i] = elements[i].AsFloat();
}

template <class Four>
Four ReadFour(const Json& array) {
    float floats[4];
    ReadFloats(floats, array);
    return {floats[0], floats[1], floats[2], floats[3]};
}

const FieldInfo& FindField(const TypeInfo& type, const std::string& name) {
    for (const FieldInfo& field : type.fields) {
        if (field.name == name) return field;
    }
    // The field's name is left to Within() in ReadMembers(), which puts it before the text.
    Fail("{} has no such field", type.name);
}

void ReadMembers(const TypeInfo& type, void* record, Component* component, const Json& members,
                 References& references) {
    // Goes by the document's members, not the type's fields, so a field that the document leaves
    // out keeps its value.
    for (const auto& member : members.AsObject()) {
        const std::string& name = member.first;
        if (name == "type") continue;
        Within(name, [&] {
            // Only for components; in any other object or record "enabled" is looked up like every
            // other field.
            if (component && name == "enabled") {
                component->SetEnabled(member.second.AsBool());
            } else {
                FindField(type, name).read(record, member.second, references);
            }
        });
    }
    // Nested records have run their own `finish` by now, as they were filled within the loop.
    if (type.finish) type.finish(record);
}

}  // namespace

void RegisterType(const TypeInfo& type) {
    RegisteredTypes& types = Service<RegisteredTypes>();
    // emplace() leaves an existing entry alone and returns it, so the same table may come twice,
    // but another one under its name is an Error.
    if (types.byName.emplace(type.name, &type).first->second != &type) Fail("two types are named {}", type.name);
    types.byClass.emplace(*type.cppType, &type);
}

const TypeInfo& FindType(std::string_view name) {
    const auto& types = Service<RegisteredTypes>().byName;
    const auto found = types.find(name);
    if (found == types.end()) Fail("there is no type named \"{}\"", name);
    return *found->second;
}

const TypeInfo* FindType(const Object& object) {
    const auto& types = Service<RegisteredTypes>().byClass;
    // typeid gives the object's actual class, so an unregistered class is not found through a
    // registered base.
    const auto found = types.find(typeid(object));
    return found == types.end() ? nullptr : found->second;
}

void ReadFields(const TypeInfo& type, void* record, const Json& members, References& references) {
    ReadMembers(type, record, nullptr, members, references);
}

void ReadFields(Object& object, const Json& members, References& references) {
    const TypeInfo* type = FindType(object);
    if (!type) Fail("the type {} is not registered", ClassName(typeid(object)));
    // The field readers cast the bare pointer straight to the registered class, so it must be the
    // address of the whole object, which dynamic_cast<void*> gives, and not that of its Object
    // part.
    ReadMembers(*type, dynamic_cast<void*>(&object), dynamic_cast<Component*>(&object), members, references);
}

Handle<Object> ReadObject(const Json& members, References& references) {
    // Called only for its check that the value is an object.
    members.AsObject();
    const Json* typeName = members.Find("type");
    if (!typeName || !typeName->IsText()) Fail("type: expected the name of a type");
    const TypeInfo& type = FindType(typeName->AsText());
    Handle<Object> object = type.make ? type.make() : nullptr;
    // A component made here is destroyed at once, which empties the handle. It then ends in the
    // same Error as a type without `make`.
    if (auto* component = object.As<Component>()) component->DestroyNow();
    if (!object) Fail("type: a {} cannot stand on its own", type.name);
    ReadFields(*object, members, references);
    return object;
}

void ReadField(bool& field, const Json& value, References&) { field = value.AsBool(); }
void ReadField(int& field, const Json& value, References&) { field = value.AsInt(); }
void ReadField(float& field, const Json& value, References&) { field = value.AsFloat(); }
void ReadField(std::string& field, const Json& value, References&) { field = value.AsText(); }
void ReadField(Vector2& field, const Json& value, References&) {
    float floats[2];
    ReadFloats(floats, value);
    field = {floats[0], floats[1]};
}
void ReadField(Vector3& field, const Json& value, References&) {
    float floats[3];
    ReadFloats(floats, value);
    field = {floats[0], floats[1], floats[2]};
}
void ReadField(Vector4& field, const Json& value, References&) { field = ReadFour<Vector4>(value); }
void ReadField(Color& field, const Json& value, References&) { field = ReadFour<Color>(value); }
void ReadField(Rect& field, const Json& value, References&) { field = ReadFour<Rect>(value); }
void ReadField(Matrix4& field, const Json& value, References&) {
    float floats[16];
    ReadFloats(floats, value);
    // The document lists the matrix column by column: number 13 goes to column 3, row 1.
    for (int i = 0; i < 16; ++i) field[i / 4][i % 4] = floats[i];
}

Handle<Object> detail::ReadReference(const Json& value, References& references, const std::type_info& wanted,
                                     bool (*matches)(const Object&)) {
    if (value.IsNull()) return nullptr;
    Handle<Object> target = value.IsObject() ? ReadObject(value, references) : references.Resolve(value.AsText());
    const Object& found = *target;
    // The object itself is tried before its components, so a handle to any Object keeps the scene
    // object that was named.
    if (matches(found)) return target;
    if (const auto* object = target.As<SceneObject>()) {
        for (Component* component : object->Components()) {
            if (matches(*component)) return component;
        }
    }
    Fail("expected a {}, got a {}", ClassName(wanted), ClassName(typeid(found)));
}

void detail::RefuseEnumNumber(int number, const std::type_info& type, std::span<const bool> named) {
    std::string values;
    // Index i stands for the number i - 64, so an enumeration with the values 0 and 1 has them at
    // 64 and 65 and is listed as "0, 1".
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i])
            values += fmt::format("{}{}", values.empty() ? "" : ", ", LOWEST_ENUM_NUMBER + static_cast<int>(i));
    }
    Fail("{} is not a value of {}, whose values are {}", number, ClassName(type), values);
}

void detail::RequireElementCount(const Json& array, std::size_t count) { RequireCount(array.AsArray().size(), count); }

void detail::RequireCount(std::size_t got, std::size_t count) {
    if (got != count) Fail("expected {} elements, got {}", count, got);
}

void detail::FailAtElement(std::size_t index) {
    try {
        // Needs an exception in flight, so this may only be called from a handler. An Error
        // "expected 3 elements, got 2" at index 2 becomes "[2]: expected 3 elements, got 2"; an
        // exception of another type passes through unchanged.
        throw;
    } catch (const Error& failure) {
        Fail("[{}]: {}", index, failure.what());
    }
}

}  // namespace marchland
