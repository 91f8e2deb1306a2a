#pragma once

#include <span>
#include <vector>

#include "platform/graphics/drawable.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render_texture.h"
#include "platform/graphics/shader_program.h"

namespace marchland {

class Shader;

/// Turns draws into calls of the device, for this folder alone. A service. It needs the context only once it has
/// something to draw.
class Painter {
public:
    /// The camera whose place and matrices shaders see from now on.
    void SetCamera(const Camera& camera);

    /// Draws in the order given. Neighbours that differ only in their matrices and instance values make one call.
    void Paint(std::span<const DrawCopy> copies, const Matrix4& viewProjection, RenderTexture& target);
    void Paint(std::span<const Draw> draws, const Matrix4& viewProjection, RenderTexture& target);

    /// Covers `destination` through one pass of a shader, which sees `source` as "_MainTex". With no shader it copies.
    void Cover(Texture& source, RenderTexture& destination, Shader* shader, const ValueBlock* values, int pass);
    /// Copies into a framebuffer of the source's size.
    void CoverFramebuffer(Texture& source, unsigned framebuffer);

private:
    /// What is being drawn into.
    struct Surface {
        unsigned framebuffer;
        int width;
        int height;
        const Texture* texture;
    };

    static Surface SurfaceOf(RenderTexture& target);
    void BeginSurface(const Surface& surface, const Matrix4& viewProjection);
    void PaintGroup(std::span<const DrawCopy> group, RenderTexture& target);
    void PaintPass(std::span<const DrawCopy> group, Shader& shader, int pass, RenderTexture& target);
    void CoverSurface(Texture& source, const Surface& surface, Shader& shader, const ValueBlock* values, int pass);
    ValueSources SourcesOf(const ValueBlock* overrides, const ValueBlock* values, const Shader& shader) const;
    void CountPass(const ShaderProgram* program, const ValueBlock* values);
    /// `shared` gives the instance values that a copy does not override.
    void FillInstances(std::span<const DrawCopy> copies, const ShaderSource& source, const ValueSources& shared);
    void DrawInstances(Mesh& mesh, std::size_t count, const ShaderSource& source);

    /// The values that every shader has.
    ValueBlock _builtins;
    ValueBlock _coverSource;
    Handle<Mesh> _coverMesh;
    std::pair<const ShaderProgram*, const ValueBlock*> _lastPass;
    std::vector<DrawCopy> _copies;
    /// For each copy its matrix, then its instance values.
    std::vector<float> _instances;
    GpuObject _instanceBuffer{GpuObject::Kind::Buffer};
};

}  // namespace marchland
