/*
 * Joins a shader with the values it draws with. Queue() and RequireShader() settle what a draw
 * uses, and only the second insists on a shader.
 */
#include "platform/graphics/material.h"

#include "platform/base/error.h"
#include "platform/graphics/shader.h"
#include "platform/scene/type_table.h"

namespace marchland {

void Material::Describe(TypeTable<Material>& type) {
    type.Name("Material")
        .Field<&Material::shader>("shader")
        .Field<&Material::values>("values")
        .Field<&Material::renderQueue>("renderQueue")
        .Field<&Material::instancing>("instancing");
}

Material::Material(Shader& shader) : shader(&shader) { name = shader.ShaderName(); }

// Copies field by field, so a new field must be added here as well as in Describe(), or copies
// lose it.
Handle<Material> Material::Copy() const {
    Handle<Material> copy = Make<Material>();
    copy->name = name;
    copy->shader = shader;
    copy->values = values;
    copy->renderQueue = renderQueue;
    copy->instancing = instancing;
    return copy;
}

Shader& Material::RequireShader() const {
    if (!shader) Fail("the material \"{}\" has no shader", name);
    return *shader;
}

int Material::Queue() const {
    // 0 is thus a queue of its own, and a negative number leaves the choice to the shader.
    if (renderQueue >= 0) return renderQueue;
    return shader ? shader->Queue() : OPAQUE_QUEUE;
}

}  // namespace marchland
