#pragma once

#include <vector>

#include "platform/graphics/drawable.h"
#include "platform/graphics/value_block.h"

namespace marchland {

/// Draws its object with materials, on the object's layer.
class Renderer : public Drawable {
public:
    /// Kept in the memory of objects, as most renderers have one or two materials and a frame may make thousands.
    using Materials = std::vector<Handle<Material>, BlockAllocator<Handle<Material>>>;

    static void Describe(TypeTable<Renderer>& type);

    /// Replaces the shared materials with copies that are this renderer's alone, unless they already are.
    const Materials& OwnMaterials();

    /// Each draws the whole shape once.
    Materials materials;
    /// Values that hold for this renderer in place of its materials'.
    ValueBlock overrides;
    ShadowCasting casting = ShadowCasting::On;
    bool receivesShadows = true;

protected:
    /// Adds a draw of the mesh for each material.
    void AddDraws(Mesh& mesh, const Matrix4& objectToWorld, DrawList& draws) const;

private:
    Materials _ownMaterials;
};

/// The mesh of its object.
class MeshFilter final : public Component {
public:
    MeshFilter() { NeedNoScheduling(); }
    static void Describe(TypeTable<MeshFilter>& type);

    Handle<Mesh> mesh;
};

/// Draws the mesh of its object's MeshFilter. Renderers that share mesh and material are drawn together.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() { NeedNoScheduling(); }
    static void Describe(TypeTable<MeshRenderer>& type);

    void CollectDraws(const Camera& camera, DrawList& draws) override;

private:
    Handle<MeshFilter> _filter;
};

}  // namespace marchland
