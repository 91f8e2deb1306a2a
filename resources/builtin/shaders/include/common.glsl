// Stands before both stages of every pass.
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DArray;

uniform mat4 ViewProjection;
uniform mat4 WorldToCamera;
uniform mat4 InverseViewProjection;
uniform vec3 CameraPosition;
uniform vec3 LightDirection;
uniform vec3 LightColor;
uniform float LightShadows;
uniform float CastsShadows;
uniform float ReceivesShadows;
uniform float Time;
uniform float SceneTime;
uniform vec2 TargetSize;

#ifdef VERTEX_STAGE
// The locations are those of vertex_layout.h.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in mat4 ObjectToWorld;

vec3 WorldPosition(vec3 position) { return (ObjectToWorld * vec4(position, 1.0)).xyz; }
vec4 ClipPosition(vec3 position) { return ViewProjection * vec4(WorldPosition(position), 1.0); }

// Dividing by the squared scales keeps normals upright on an object that is scaled unevenly.
vec3 WorldNormal(vec3 normal) {
    mat3 axes = mat3(ObjectToWorld);
    vec3 squaredScales = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    return normalize(axes * (normal / max(squaredScales, 1e-12)));
}
#else
layout(location = 0) out vec4 fragmentColor;
#endif
