#pragma once

#include <array>
#include <span>
#include <tuple>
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

/// The six planes around a view, laid out so that they are tested side by side: a row for each of x, y, z and w of the
/// planes and the sizes of their x, y and z, a plane in each column. The two columns after the sixth repeat the first.
using ViewPlanes = std::array<std::array<float, 8>, 7>;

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
    /// Nothing can be added afterwards.
    std::span<const DrawCopy> Sort();

private:
    /// The opaque copies that can be drawn together. They are only counted and dealt out, never compared.
    struct Group {
        using Key = std::tuple<std::uintptr_t, std::uintptr_t, int, ShadowCasting, bool, bool>;

        Key key;
        int queue;
        int order;
        /// Groups are numbered as they come, so that the same scene always gives the same picture.
        int number;
        int size = 0;
    };
    struct Item {
        const Matrix4* matrix;
        int draw;
        bool mirrored;
    };
    struct OpaqueItem : Item {
        int group;
    };
    struct BlendedItem : Item {
        /// Queue, order, nearness, arrival.
        std::tuple<int, int, float, std::size_t> rank;
    };

    Group& GroupOf(const Draw& draw, int queue, bool mirrored);
    void DealOutOpaque();
    DrawCopy CopyOf(const Item& item) const { return {&_draws[item.draw], item.matrix, item.mirrored}; }

    LayerMask _layers = ALL_LAYERS;
    bool _castersOnly = false;
    /// The planes around the view, facing inwards.
    ViewPlanes _planes{};
    Vector3 _eye;
    Vector3 _forward;
    std::vector<Draw> _draws;
    std::vector<OpaqueItem> _opaque;
    std::vector<BlendedItem> _blended;
    /// Sorted by key until Sort().
    std::vector<Group> _groups;
    std::size_t _lastGroup = 0;
    /// By a group's number: where its next copy goes.
    std::vector<int> _places;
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
    std::vector<Drawable*, BlockAllocator<Drawable*>> _members;
    std::size_t _gaps = 0;
    bool _collecting = false;
};

}  // namespace marchland
