#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace marchland {

class Camera;
class Material;
class Mesh;
class ValueBlock;

enum class ShadowCasting { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// One mesh to draw. What it points to stays valid until the camera has drawn.
struct Draw {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    /// Object to world, one for each copy.
    std::span<const Matrix4> matrices;
    const ValueBlock* overrides = nullptr;
    int layer = 0;
    ShadowCasting casting = ShadowCasting::Off;
    bool receivesShadows = false;
    /// Within a render queue a lower order draws first, whatever the distances.
    int order = 0;
};

/// One copy of a draw's mesh.
struct DrawCopy {
    const Draw* draw;
    const Matrix4* matrix;
    /// The matrix turns the mesh inside out, so its triangles run the other way round.
    bool mirrored;
};

/// Whether the draw has triangles, and a material with a shader.
bool CanBeDrawn(const Draw& draw);

/// The draws of one camera, collected before they are sorted and merged.
class DrawList {
public:
    /// Empties the list, keeping its storage, to collect what the camera sees.
    void Begin(const Camera& camera, bool castersOnly = false);

    bool Sees(int layer) const { return (_layers & LayerBit(layer)) != 0; }
    /// Whether a box in the world may be in view.
    bool Sees(const Bounds& bounds) const;
    /// Leaves out a draw on a layer that the camera does not see, or without mesh or material, and every copy that lies
    /// outside the view.
    void Add(const Draw& draw);

    /// The copies in the order in which to draw them. Opaque ones that can be drawn together lie side by side.
    std::span<const DrawCopy> Sort();

private:
    struct Item {
        int queue;
        int order;
        /// Opaque items only: the same number for those that can be drawn together.
        int group;
        /// Rising in the order of drawing.
        float depth;
        int draw;
        int copy;
        bool mirrored;
    };
    struct Group {
        std::array<std::uintptr_t, 3> key;
        int number;
    };

    int GroupOf(const Draw& draw);

    LayerMask _layers = ALL_LAYERS;
    bool _castersOnly = false;
    /// The planes around the view, facing inwards.
    std::array<Vector4, 6> _frustum{};
    Vector3 _eye;
    Vector3 _forward;
    std::vector<Draw> _draws;
    std::vector<Item> _items;
    /// Sorted by key.
    std::vector<Group> _groups;
    std::vector<DrawCopy> _sorted;
};

/// A component that cameras ask for draws while it runs. A class that overrides OnEnable() or OnDisable() calls these.
class Drawable : public Component {
public:
    virtual void CollectDraws(const Camera& camera, DrawList& draws) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Drawables;

    std::size_t _slot = SIZE_MAX;
};

/// The running drawables, in the order they came. A service.
class Drawables {
public:
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    /// One that fails gets a console exception line, and the others are still asked.
    void Collect(const Camera& camera, DrawList& draws);

private:
    void CloseGaps();

    /// One that leaves makes a gap, so that leaving takes constant time and is safe during Collect().
    std::vector<Drawable*> _members;
    std::size_t _gaps = 0;
    bool _collecting = false;
};

}  // namespace marchland
