// From straight above, a man is only a helmet. So all that stands leans to the north, as on an old map.
@name Sample/Leaning

@pass
@vertex
#include "lighting.glsl"
out vec3 color;
void main() {
    const float LEAN = 0.8;
    vec3 position = WorldPosition(vertexPosition);
    position.z += position.y * LEAN;
    color = vertexColor.rgb * Lighting(WorldNormal(vertexNormal), 1.0);
    gl_Position = ViewProjection * vec4(position, 1.0);
}

@fragment
in vec3 color;
void main() { fragmentColor = vec4(color, 1.0); }
