/*
 * Times the renderer's frame of 5,000 cubes against one bare instanced OpenGL call that draws the
 * same picture. CubeScene builds the scene and draws it once; its matrices and its camera's view
 * feed BareLoop, which has buffers, shaders and a framebuffer of its own. The comparison goes
 * ahead only if both pictures match byte for byte, so mesh, colour, matrices and GL state must
 * stay in step. A second benchmark times the same scene with the draw calls dropped.
 */
#include <ctime>

#include <GLES3/gl3.h>

#include "platform/device/screen.h"
#include "support/drawing_test.h"
#include "support/driver.h"
#include "support/ratio.h"

namespace marchland {
namespace {

constexpr int COLUMNS = 100;
constexpr int OBJECTS = 5000;

/// A grid of cubes of one material that fills the camera's view. Gives their matrices.
std::vector<Matrix4> AddCubes(Material& material) {
    std::vector<Matrix4> matrices;
    for (int i = 0; i < OBJECTS; ++i) {
        // Columns and rows are 12 apart, starting at 20: object 250 is in column 50 and row 2, so
        // its corner is (620, 44).
        const Vector2 corner = Vector2(i % COLUMNS, i / COLUMNS) * 12.0f + 20.0f;
        SceneObject& cube =
            AddQuad({corner.x, corner.y, 7, 7}, material, static_cast<float>(i * 37 % 100)).GetSceneObject();
        cube.RequireComponent<MeshFilter>().mesh = &BuiltinMesh("cube");
        cube.GetTransform().SetLocalScale(Vector3(7));
        cube.GetTransform().SetAngles({30, 30, 0});
        // Taken only after scale and angles are set; a later change to the cube would not reach
        // the bare loop.
        matrices.push_back(cube.GetTransform().LocalToWorld());
    }
    return matrices;
}

/// The same triangles in one instanced call, from buffers that are filled once.
class BareLoop {
public:
    BareLoop(const Mesh& mesh, const std::vector<Matrix4>& matrices, const Matrix4& viewProjection)
        : _indexCount(static_cast<GLsizei>(mesh.Triangles().size())) {
        MakeFramebuffer();
        MakeProgram(viewProjection);
        glGenVertexArrays(1, &_vertexArray);
        glBindVertexArray(_vertexArray);
        // The vertex array remembers which index buffer is bound, so it must itself be bound
        // before this.
        Fill(GL_ELEMENT_ARRAY_BUFFER, mesh.Triangles());
        Fill(GL_ARRAY_BUFFER, mesh.Vertices());
        glEnableVertexAttribArray(0);
        // Reads from the array buffer bound at this moment, so each Fill must come before the
        // pointers into its buffer.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        Fill(GL_ARRAY_BUFFER, matrices);
        // A mat4 attribute takes four locations, one for each column: column 2 goes to location 3,
        // at an offset of two Vector4.
        for (std::size_t column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(1 + column);
            glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                  reinterpret_cast<const void*>(column * sizeof(Vector4)));
            // Moves on once per cube instead of once per vertex.
            glVertexAttribDivisor(1 + column, 1);
        }
        glBindVertexArray(0);
    }

    /// The depth test, the culling and the viewport are as the renderer left them.
    void Draw() const {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        // The clear colour too is the one set last, and the matching background depends on it.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(_program);
        glBindVertexArray(_vertexArray);
        // Draws OBJECTS instances whatever the length of the matrix list, so the list must hold
        // that many.
        glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, OBJECTS);
        glBindVertexArray(0);
        // Waits for the driver, so that the drawing itself is timed and not just its queueing.
        glFinish();
    }

    Image ReadPixels() const {
        Image image(Service<Screen>().width, Service<Screen>().height);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
        return image;
    }

private:
    template <class T>
    static void Fill(GLenum role, const std::vector<T>& list) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(role, buffer);
        glBufferData(role, static_cast<GLsizeiptr>(list.size() * sizeof(T)), list.data(), GL_STATIC_DRAW);
    }

    void MakeFramebuffer() {
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        for (const bool depth : {false, true}) {
            GLuint storage = 0;
            glGenRenderbuffers(1, &storage);
            glBindRenderbuffer(GL_RENDERBUFFER, storage);
            glRenderbufferStorage(GL_RENDERBUFFER, depth ? GL_DEPTH_COMPONENT24 : GL_RGBA8, Service<Screen>().width,
                                  Service<Screen>().height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                                      GL_RENDERBUFFER, storage);
        }
    }

    void MakeProgram(const Matrix4& viewProjection) {
        _program = glCreateProgram();
        // GLSL ES wants the version on the very first line, so nothing may precede it in the
        // literal, not even a line break.
        AddStage(GL_VERTEX_SHADER, R"(#version 300 es
            layout(location = 0) in vec3 position;
            layout(location = 1) in mat4 toWorld;
            uniform mat4 toClip;
            void main() { gl_Position = toClip * (toWorld * vec4(position, 1)); })");
        AddStage(GL_FRAGMENT_SHADER, R"(#version 300 es
            out highp vec4 color;
            void main() { color = vec4(1, 0, 0, 1); })");
        glLinkProgram(_program);
        // glUniformMatrix4fv writes to the program in use, so this must come before it.
        glUseProgram(_program);
        glUniformMatrix4fv(glGetUniformLocation(_program, "toClip"), 1, GL_FALSE, &viewProjection[0].x);
    }

    void AddStage(GLenum kind, const char* text) const {
        const GLuint stage = glCreateShader(kind);
        glShaderSource(stage, 1, &text, nullptr);
        glCompileShader(stage);
        glAttachShader(_program, stage);
    }

    GLsizei _indexCount;
    GLuint _framebuffer = 0;
    GLuint _program = 0;
    GLuint _vertexArray = 0;
};

struct CubeScene {
    CubeScene() {
        Service<Pipeline>().StartDrawing();
        DrawFrame();
    }
    void DrawFrame() {
        engine.RunFrame(0.02f);
        glFinish();
    }

    // Members are made in this order, so the engine is there before the camera and the cubes, and
    // all of them before the constructor draws.
    Engine engine;
    Camera& camera = AddPixelCamera();
    std::vector<Matrix4> matrices = AddCubes(*ColorMaterial(RED));
};

/// Over all threads, because a driver that draws on the processor fills the pixels on threads of its own.
double Milliseconds(const std::function<void()>& call) {
    const std::clock_t start = std::clock();
    call();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void FiveThousandObjects(benchmark::State& state) {
    CubeScene scene;
    const BareLoop bare(BuiltinMesh("cube"), scene.matrices, scene.camera.Projection() * scene.camera.WorldToCamera());
    // The bare loop draws into its own framebuffer, so it does not paint over the frame from the
    // scene's constructor, which is captured next.
    bare.Draw();
    const Image ours = Graphics::CaptureScreen();
    if (!std::equal(ours.Data(), ours.Data() + ours.ByteCount(), bare.ReadPixels().Data())) {
        return state.SkipWithError("the renderer and the bare loop draw different pictures");
    }

    double frames = 0;
    double bareFrames = 0;
    MeasureRatio(
        state, 1.25, "a bare instanced loop, with no allocation",
        [&] { frames += Milliseconds([&] { scene.DrawFrame(); }); },
        [&] { bareFrames += Milliseconds([&] { bare.Draw(); }); });
    state.counters["ratio_all_threads"] = frames / bareFrames;
    state.counters["draw_calls"] = static_cast<double>(Graphics::Counters().drawCalls);
}

/// The renderer's share of that frame: the driver is given everything but the draw call.
void FiveThousandObjectsWithoutTheDriver(benchmark::State& state) {
    CubeScene scene;
    // Made after the scene, whose first frame is thus drawn in full, and kept until the loop has
    // ended.
    const WithoutDrawCalls dropped;
    for ([[maybe_unused]] auto iteration : state) scene.DrawFrame();
}

BENCHMARK(FiveThousandObjects)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(FiveThousandObjectsWithoutTheDriver)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

}  // namespace marchland
