/*
 * Turns draws into instanced OpenGL calls. Paint() lists one copy for each matrix, PaintGroup()
 * takes neighbours that share mesh, material and flags through the shader's passes, and
 * PaintPass() splits them where their overrides look different to the program. Each run then goes
 * through Use(), Apply(), FillInstances() and DrawInstances(), in that order. Cover() and
 * CoverFramebuffer() lay a rectangle over a surface by the same steps, unless a plain copy will
 * do. SetCamera() and BeginSurface() put their values into _builtins, so a camera must be set
 * before the painting that reads it.
 */
#include "platform/graphics/painter.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/base/error.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/gpu.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_parts.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/shader_source.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/graphics/vertex_layout.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

const ValueId VIEW_PROJECTION("ViewProjection");
const ValueId WORLD_TO_CAMERA("WorldToCamera");
const ValueId INVERSE_VIEW_PROJECTION("InverseViewProjection");
const ValueId CAMERA_POSITION("CameraPosition");
const ValueId LIGHT_DIRECTION("LightDirection");
const ValueId LIGHT_COLOR("LightColor");
const ValueId LIGHT_SHADOWS("LightShadows");
const ValueId CASTS_SHADOWS("CastsShadows");
const ValueId RECEIVES_SHADOWS("ReceivesShadows");
const ValueId TIME("Time");
const ValueId SCENE_TIME("SceneTime");
const ValueId TARGET_SIZE("TargetSize");

constexpr int MATRIX_FLOATS = 16;

// A matrix and then whole vectors of 4: with 2 instance vectors, 16 + 8 = 24 floats.
// FillInstances() and DrawInstances() both take their stride from here, so what is written and
// what is read agree.
int FloatsPerInstance(const ShaderSource& source) { return MATRIX_FLOATS + 4 * source.instanceVectors; }

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void SetBlendFactors(BlendMode mode) {
    switch (mode) {
        case BlendMode::Off:
            break;
        case BlendMode::Alpha:
            // Alpha has factors of its own, so that coverage builds up: 0.5 over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour's factors would give 0.5.
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Premultiplied:
            return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Add:
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        case BlendMode::Multiply:
            return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

void Apply(const RenderState& state, bool mirrored) {
    Switch(GL_BLEND, state.blend != BlendMode::Off);
    SetBlendFactors(state.blend);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // A mirroring matrix turns clockwise triangles counter-clockwise, so the front must turn with
    // it.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // The device writes no depths while its test is off.
    Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset != Vector2());
    glPolygonOffset(state.depthOffset.x, state.depthOffset.y);
}

void PublishLight(ValueBlock& values) {
    const Light* light = Light::Main();
    const Color color = light ? light->color : BLACK;
    // Points towards the light, against its forward axis. Without a light it points straight up
    // and the colour is black, so no values of an earlier light remain.
    values.Set(LIGHT_DIRECTION, Vector4(light ? -light->GetTransform().Forward() : WORLD_UP, 0));
    values.Set(LIGHT_COLOR, Vector4(color.r, color.g, color.b, 0) * (light ? light->intensity : 0));
    values.Set(LIGHT_SHADOWS, light && light->shadows != LightShadows::None ? 1.0f : 0.0f);
}

bool ShareState(const DrawCopy& a, const DrawCopy& b) {
    // A draw call has one mesh, one set of passes and one front side, and PaintGroup() sets the
    // shadow values once for the whole group, so copies that differ in any of these must part.
    return a.draw->mesh == b.draw->mesh && a.draw->material == b.draw->material && a.mirrored == b.mirrored &&
           a.draw->casting == b.draw->casting && a.draw->receivesShadows == b.draw->receivesShadows;
}

/// Hands `take` each stretch of copies that are all `alike` with its first.
template <class Alike, class Take>
void ForEachRun(std::span<const DrawCopy> copies, Alike alike, Take take) {
    // Joins neighbours only and keeps their order: A, A, B, A gives the runs AA, B and A. A run
    // has at least one copy, so the loop ends.
    while (!copies.empty()) {
        std::size_t length = 1;
        while (length < copies.size() && alike(copies[0], copies[length])) ++length;
        take(copies.first(length));
        copies = copies.subspan(length);
    }
}

/// The overrides of a large crowd lie all over the memory, and a walk would spend most of its time waiting for them. So
/// this fetches those that come some steps after `copy`: first the block, and later, when that is there, its entries.
/// It is always inlined, as the compiler drops a call that does nothing but fetch. Timed on and off by turns in two
/// sittings, a frame of 20,000 playing units took 6.1 and 6.0 ms with it and 6.9 and 7.2 ms without.
[[gnu::always_inline]] inline void FetchOverridesAhead(std::span<const DrawCopy> copies, const DrawCopy& copy) {
    constexpr std::ptrdiff_t STEPS = 8;
    // Steps onward by pointer, so `copy` must be an element of `copies` itself, not a duplicate.
    // The check below makes sure that here[16] exists: with 17 left, counting this one, it is the
    // last.
    const DrawCopy* here = &copy;
    if (copies.data() + copies.size() - here <= 2 * STEPS) return;
    __builtin_prefetch(here[2 * STEPS].draw->overrides);
    if (const ValueBlock* overrides = here[STEPS].draw->overrides) {
        for (const ValueBlock::Entry& entry : overrides->Entries()) __builtin_prefetch(&entry);
    }
}

void Write(const ShaderValue* value, const ShaderSource::InstanceValue& slot, float* instanceValues) {
    if (!value) return;
    const std::span<const float> numbers = NumbersOf(*value);
    // A value shorter than its slot leaves the rest as it was, and a longer one is cut off.
    std::copy_n(numbers.begin(), std::min<std::size_t>(numbers.size(), slot.size), instanceValues + slot.offset);
}

Handle<Mesh> MakeCoverMesh() {
    // These are the corners of clip space; with identity matrices they fill the viewport exactly,
    // and (0, 0) of the texture lies at the bottom-left.
    const MeshParts parts{.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                          .triangles = {0, 1, 2, 0, 2, 3},
                          .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    return parts.ToMesh();
}

}  // namespace

void Painter::SetCamera(const Camera& camera) {
    const Matrix4 view = camera.WorldToCamera();
    // Multiplied and inverted in double precision, since inverting a projection in floats loses
    // much when the far plane lies far beyond the near one.
    const glm::dmat4 viewProjection = glm::dmat4(camera.Projection()) * glm::dmat4(view);
    _builtins.Set(WORLD_TO_CAMERA, view);
    _builtins.Set(INVERSE_VIEW_PROJECTION, Matrix4(glm::inverse(viewProjection)));
    _builtins.Set(CAMERA_POSITION, Vector4(camera.GetTransform().Position(), 1));
}

Painter::Surface Painter::SurfaceOf(RenderTexture& target) {
    return {target.Framebuffer(), target.Width(), target.Height(), &target};
}

void Painter::BeginSurface(const Surface& surface, const Matrix4& viewProjection) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    _builtins.Set(VIEW_PROJECTION, viewProjection);
    _builtins.Set(TARGET_SIZE, Vector4(surface.width, surface.height, 0, 0));
    _builtins.Set(TIME, static_cast<float>(Service<Clock>().Time()));
    _builtins.Set(SCENE_TIME, Service<Clock>().SceneTime());
    PublishLight(_builtins);
}

void Painter::Paint(std::span<const Draw> draws, const Matrix4& viewProjection, RenderTexture& target) {
    // Reuses the storage. The copies point into `draws` and their matrices, so these must stay in
    // place until the drawing is done.
    _copies.clear();
    for (const Draw& draw : draws) {
        if (!CanBeDrawn(draw)) continue;
        for (const Matrix4& matrix : draw.matrices) _copies.push_back({&draw, &matrix, IsMirroring(matrix)});
    }
    Paint(_copies, viewProjection, target);
}

void Painter::Paint(std::span<const DrawCopy> copies, const Matrix4& viewProjection, RenderTexture& target) {
    if (copies.empty()) return;
    BeginSurface(SurfaceOf(target), viewProjection);
    ForEachRun(copies, ShareState, [&](std::span<const DrawCopy> group) { PaintGroup(group, target); });
}

void Painter::PaintGroup(std::span<const DrawCopy> group, RenderTexture& target) {
    const Draw& draw = *group[0].draw;
    // Copies can be handed to Paint() directly, without the check that its other overload makes.
    if (!CanBeDrawn(draw)) return;
    Shader& shader = *draw.material->shader;
    _builtins.Set(CASTS_SHADOWS, draw.casting != ShadowCasting::Off ? 1.0f : 0.0f);
    _builtins.Set(RECEIVES_SHADOWS, draw.receivesShadows ? 1.0f : 0.0f);

    // A texture of depths gets the shadow pass alone; other targets get the passes that are not
    // for shadows, in the shader's order.
    if (target.Format() == TargetFormat::Depth) return PaintPass(group, shader, shader.Source().shadowPass, target);
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        if (!shader.Source().passes[pass].forShadows) PaintPass(group, shader, pass, target);
    }
}

void Painter::PaintPass(std::span<const DrawCopy> group, Shader& shader, int pass, RenderTexture& target) {
    ShaderProgram* program = shader.Program(pass);
    if (!program) return;
    const Draw& draw = *group[0].draw;
    const ShaderSource& source = shader.Source();
    RenderState state = source.passes[pass].state;
    // Changes a copy of the state, so the shader's own pass keeps its culling for other draws.
    if (target.Format() == TargetFormat::Depth && draw.casting == ShadowCasting::TwoSided) state.cull = CullMode::Off;

    CountPass(program, &draw.material->values);
    // Compares overrides with those of the run's first copy, the only ones that Use() gets. A copy
    // that the program would see differently starts a new run. The parameters must stay
    // references, because FetchOverridesAhead() steps on from the address of `b`.
    const auto alike = [program, group](const DrawCopy& a, const DrawCopy& b) {
        FetchOverridesAhead(group, b);
        return program->SeesAlike(a.draw->overrides, b.draw->overrides);
    };
    ForEachRun(group, alike, [&](std::span<const DrawCopy> run) {
        // Preparing a texture may clear it, which changes the state: so the values come first.
        program->Use(SourcesOf(run[0].draw->overrides, &draw.material->values, shader), &target);
        Apply(state, run[0].mirrored);
        // Null stands in the overrides' place, so the shared values hold nothing of the first
        // copy's; FillInstances() lays each copy's own over them.
        FillInstances(run, source, SourcesOf(nullptr, &draw.material->values, shader));
        DrawInstances(*draw.mesh, run.size(), source);
    });
}

void Painter::Cover(Texture& source, RenderTexture& destination, Shader* shader, const ValueBlock* values, int pass) {
    if (destination.Format() == TargetFormat::Depth) Fail("a blit cannot draw into a texture of depths");
    auto* drawn = dynamic_cast<RenderTexture*>(&source);
    if (!shader && drawn && drawn->Format() != TargetFormat::Depth) return destination.CopyColorFrom(*drawn);
    // This leaves textures that are no render target and textures of depths, which the Copy shader
    // draws.
    if (!shader) return CoverSurface(source, SurfaceOf(destination), BuiltinShader("Copy"), nullptr, 0);
    if (drawn != &destination) return CoverSurface(source, SurfaceOf(destination), *shader, values, pass);

    // A texture cannot be read while it is drawn into.
    const ScopedTarget copy({source.Width(), source.Height(), TargetFormat::Color, source.filter});
    copy->CopyColorFrom(destination);
    CoverSurface(*copy, SurfaceOf(destination), *shader, values, pass);
}

void Painter::CoverFramebuffer(Texture& source, unsigned framebuffer) {
    // The viewport takes the source's size, so the picture is not scaled. No texture stands behind
    // a bare framebuffer, hence the null.
    CoverSurface(source, {framebuffer, source.Width(), source.Height(), nullptr}, BuiltinShader("Copy"), nullptr, 0);
}

void Painter::CoverSurface(Texture& source, const Surface& surface, Shader& shader, const ValueBlock* values,
                           int pass) {
    ShaderProgram* program = shader.Program(pass);
    if (!program) return;
    if (!_coverMesh) _coverMesh = MakeCoverMesh();
    const Matrix4 identity;
    const Draw draw;
    const DrawCopy copy{&draw, &identity, false};

    BeginSurface(surface, identity);
    CountPass(program, values);
    _coverSource.Set(MAIN_TEXTURE, &source);
    const ValueSources sources = SourcesOf(&_coverSource, values, shader);
    program->Use(sources, surface.texture);
    // Cleared only after Use() has read it, so the block does not go on naming a texture that may
    // be gone by the next cover.
    _coverSource.Clear();
    // Keeps just the pass's blending: the rectangle must cover the surface whatever depths lie
    // there.
    Apply({shader.Source().passes[pass].state.blend, CullMode::Off, false, false}, false);
    FillInstances({&copy, 1}, shader.Source(), sources);
    DrawInstances(*_coverMesh, 1, shader.Source());
}

ValueSources Painter::SourcesOf(const ValueBlock* overrides, const ValueBlock* values, const Shader& shader) const {
    return {{&_builtins, overrides, values, &shader.Source().defaults, &Service<ShaderGlobals>().values}};
}

void Painter::CountPass(const ShaderProgram* program, const ValueBlock* values) {
    RenderCounters& counters = Service<Gpu>().thisFrame;
    // While the count is 0, a pass counts even if it repeats the last pair. After that only
    // changes do: X, X, Y, X make 3 passes.
    if (counters.passes == 0 || _lastPass != std::pair(program, values)) ++counters.passes;
    _lastPass = {program, values};
}

void Painter::FillInstances(std::span<const DrawCopy> copies, const ShaderSource& source, const ValueSources& shared) {
    float common[4 * LOCATION_COUNT] = {};
    // Looks the shared values up once for the run rather than once a copy. A value that is not
    // found stays 0.
    for (const ShaderSource::InstanceValue& slot : source.instanceValues) Write(shared.Find(slot.id), slot, common);

    const int stride = FloatsPerInstance(source);
    // Only ever grows, so the storage settles at the largest run; DrawInstances() sends just the
    // bytes in use.
    _instances.resize(std::max(_instances.size(), copies.size() * stride));
    float* instance = _instances.data();
    for (const DrawCopy& copy : copies) {
        std::memcpy(instance, glm::value_ptr(*copy.matrix), sizeof(Matrix4));
        // The shared values go in first and the copy's overrides on top, so a value that it does
        // not override keeps the shared one.
        std::copy_n(common, stride - MATRIX_FLOATS, instance + MATRIX_FLOATS);
        if (const ValueBlock* overrides = copy.draw->overrides) {
            for (const auto& slot : source.instanceValues) {
                Write(overrides->Find(slot.id), slot, instance + MATRIX_FLOATS);
            }
        }
        instance += stride;
    }
}

void Painter::DrawInstances(Mesh& mesh, std::size_t count, const ShaderSource& source) {
    mesh.Bind();
    const auto stride = static_cast<GLsizei>(FloatsPerInstance(source) * sizeof(float));
    const auto bytes = static_cast<GLsizeiptr>(count * stride);
    // Binding another buffer leaves the mesh's attributes alone, as each keeps the buffer that was
    // bound when it was pointed.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, bytes, _instances.data(), GL_STREAM_DRAW);
    _instanceBuffer.SetBytes(bytes);
    for (GLuint location = MATRIX_LOCATION; location < LOCATION_COUNT; ++location) {
        const auto offset = static_cast<GLintptr>((location - MATRIX_LOCATION) * sizeof(Vector4));
        // With 2 instance vectors the stride is 96 bytes: the matrix fills 0 to 63 in four
        // locations, and the vectors start at 64 and 80. Locations from 96 on are switched off,
        // since an earlier draw with more vectors may have left them on.
        if (offset >= stride) {
            glDisableVertexAttribArray(location);
            continue;
        }
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        // Moves on once an instance instead of once a vertex.
        glVertexAttribDivisor(location, 1);
    }
    const auto indices = static_cast<GLsizei>(mesh.IndexCount());
    // The null is an offset of 0 into the index buffer that Bind() left bound.
    glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));

    RenderCounters& counters = Service<Gpu>().thisFrame;
    ++counters.drawCalls;
    counters.vertices += static_cast<std::int64_t>(mesh.VertexCount() * count);
    counters.triangles += static_cast<std::int64_t>(indices / 3 * count);
}

}  // namespace marchland
