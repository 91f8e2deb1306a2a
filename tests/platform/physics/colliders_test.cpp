/*
 * Casts rays at colliders that their object's transform has moved, turned and stretched, and
 * checks which one answers and where.
 */
#include "platform/physics/colliders.h"

#include "platform/graphics/graphics.h"
#include "platform/graphics/mesh.h"
#include "platform/scene/scene_object.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using Colliders = EngineTest;

TEST_F(Colliders, EachShapeIsHitWhereItsObjectPutsIt) {
    RegisterGraphicsTypes();
    RegisterPhysicsTypes();
    for (const char* type : {"BoxCollider", "SphereCollider", "MeshCollider"}) {
        SCOPED_TRACE(type);
        SceneObject& object = SceneObject::New("shape");
        if (auto* mesh = dynamic_cast<MeshCollider*>(&object.AddComponent(type))) mesh->mesh = &BuiltinMesh("cube");
        object.GetTransform().SetPosition({0, 0, 10});
        object.GetTransform().SetAngles({0, 90, 0});
        object.GetTransform().SetLocalScale({4, 1, 1});

        // The yaw of 90 turns the stretched x axis onto world z, so the near side lies at 10 - 4 /
        // 2 = 8. Across the ray the half width stays 0.5, so x = 0.6 misses even the sphere.
        EXPECT_THAT(Raycast({{}, WORLD_FORWARD}, 100).value().point, Near({0, 0, 8}));
        EXPECT_FALSE(Raycast({{}, WORLD_FORWARD}, 7.9f));
        EXPECT_FALSE(Raycast({{0.6f, 0, 0}, WORLD_FORWARD}, 100));
        EXPECT_FALSE(Raycast({{}, -WORLD_FORWARD}, 100));
        EXPECT_FALSE(Raycast({{0, 0, 10}, WORLD_FORWARD}, 100)) << "from inside";
        // Otherwise this shape would still answer the rays meant for the next type.
        object.SetActive(false);
    }
}

TEST_F(Colliders, TheNearestOnTheGivenLayersWins) {
    // The farther sphere is made first, so creation order cannot pass for distance.
    for (const int layer : {9, Layers::NO_RAYCAST, 8}) {
        SceneObject& object = SceneObject::New(std::to_string(layer));
        object.SetLayer(layer);
        object.AddComponent<SphereCollider>().center = {0, 0, layer};
    }
    EXPECT_FLOAT_EQ(Raycast({}, 100).value().distance, 7.5f);
    EXPECT_EQ(Raycast({}, 100, LayerBit(9)).value().collider->GetSceneObject().name, "9");
}

}  // namespace
}  // namespace marchland
