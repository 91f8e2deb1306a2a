/*
 * Hands the draw list a draw of an object's mesh for each of its materials. A MeshRenderer takes
 * the mesh from the MeshFilter on the same object and passes it to the base class, which adds its
 * overrides, layer and shadow settings.
 */
#include "platform/graphics/renderer.h"

#include <algorithm>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {

void Renderer::Describe(TypeTable<Renderer>& type) {
    type.Name("Renderer")
        .Field<&Renderer::materials>("materials")
        .Field<&Renderer::overrides>("overrides")
        .Field<&Renderer::casting>("casting")
        .Field<&Renderer::receivesShadows>("receivesShadows");
}

const Renderer::Materials& Renderer::OwnMaterials() {
    // A slot is copied unless its material was already there after the last call. With {A, B} the
    // first call leaves copies of both; put C in the second slot, and the next call copies only C.
    // Empty slots stay empty.
    for (Handle<Material>& material : materials) {
        const bool owned = std::find(_ownMaterials.begin(), _ownMaterials.end(), material) != _ownMaterials.end();
        if (material && !owned) material = material->Copy();
    }
    _ownMaterials = materials;
    return materials;
}

void Renderer::AddDraws(Mesh& mesh, const Matrix4& objectToWorld, DrawList& draws) const {
    for (const Handle<Material>& material : materials) {
        draws.Add({.mesh = &mesh,
                   .material = material.Get(),
                   .matrices = {&objectToWorld, 1},
                   .overrides = overrides.IsEmpty() ? nullptr : &overrides,
                   .layer = GetSceneObject().Layer(),
                   .casting = casting,
                   .receivesShadows = receivesShadows});
    }
}

void MeshFilter::Describe(TypeTable<MeshFilter>& type) { type.Name("MeshFilter").Field<&MeshFilter::mesh>("mesh"); }

void MeshRenderer::Describe(TypeTable<MeshRenderer>& type) { type.Name("MeshRenderer").Base<Renderer>(); }

void MeshRenderer::CollectDraws(const Camera&, DrawList& draws) {
    if (!draws.Sees(GetSceneObject().Layer())) return;
    // Looked up again for as long as the handle is empty, so a filter added later is still found.
    if (!_filter) _filter = GetSceneObject().GetComponent<MeshFilter>();
    if (_filter && _filter->mesh) AddDraws(*_filter->mesh, GetTransform().LocalToWorld(), draws);
}

}  // namespace marchland
