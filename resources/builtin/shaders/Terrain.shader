@name Terrain

@pass
@vertex
#include "lighting.glsl"
out vec2 uv;
out vec3 light;
void main() {
    uv = vertexUv;
    light = Lighting(WorldNormal(vertexNormal), 1.0);
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
uniform mat4 _LayerColors[4];
in vec2 uv;
in vec3 light;
void main() {
    vec4 paint = _LayerColors[0] * texture(_Splat0, uv) + _LayerColors[1] * texture(_Splat1, uv) +
                 _LayerColors[2] * texture(_Splat2, uv) + _LayerColors[3] * texture(_Splat3, uv);
    // Every colour's alpha is 1, so that of the mix is the sum of the weights.
    fragmentColor = vec4(paint.rgb / max(paint.a, 0.001) * light, 1.0);
}
