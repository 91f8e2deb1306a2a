// Level ground under the shadows that diorama.py painted: white is in the sun, black in the shade.
@name Sample/Ground

@pass
@vertex
#include "lighting.glsl"
uniform float _SunMapSide;
out vec2 uv;
flat out vec3 inSun;
flat out vec3 inShade;
void main() {
    uv = WorldPosition(vertexPosition).xz / _SunMapSide + 0.5;
    inSun = vertexColor.rgb * Lighting(vertexNormal, 1.0);
    inShade = vertexColor.rgb * Lighting(vertexNormal, 0.25);
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
uniform sampler2D _SunMap;
in vec2 uv;
flat in vec3 inSun;
flat in vec3 inShade;
void main() { fragmentColor = vec4(mix(inShade, inSun, textureLod(_SunMap, uv, 0.0).r), 1.0); }
