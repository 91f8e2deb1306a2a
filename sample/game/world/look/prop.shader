@name World/Prop

// Trees, rocks and buildings. Their faces are flat, so they are lit once a vertex.

@pass
@vertex
#include "lighting.glsl"
flat out vec3 color;
void main() {
    // Each instance gets a shade of its own from where it stands.
    float shade = 0.92 + 0.16 * fract(dot(ObjectToWorld[3].xz, vec2(0.371, 0.593)));
    color = vertexColor.rgb * Lighting(WorldNormal(vertexNormal), 1.0) * shade;
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
flat in vec3 color;
void main() { fragmentColor = vec4(color, 1.0); }

@pass shadow
@vertex
void main() { gl_Position = ClipPosition(vertexPosition); }

@fragment
void main() { fragmentColor = vec4(1.0); }
