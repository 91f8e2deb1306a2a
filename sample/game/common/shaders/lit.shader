// For low-poly models that carry their colours in their vertices. `_Color` tints one object without parting it from
// those it is drawn with.
@name Sample/Lit
@default _Color 1 1 1 1
@instance vec4 _Color

@pass
@vertex
#include "lighting.glsl"
out vec3 color;
void main() {
    // The faces are flat, so lighting their corners is enough.
    color = vertexColor.rgb * _Color.rgb * Lighting(WorldNormal(vertexNormal), 1.0);
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
in vec3 color;
void main() { fragmentColor = vec4(color, 1.0); }
