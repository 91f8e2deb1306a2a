@name World/HeightFog
@repeat _NoiseTex

// Mist that lies on the ground in drifting banks, and thickens into the distance.

@pass
@vertex
uniform mat4 _FrustumCornersRay;
out vec2 uv;
out vec3 ray;
void main() {
    mat4 corners = transpose(_FrustumCornersRay);
    uv = vertexUv;
    ray = mix(mix(corners[0], corners[1], uv.x), mix(corners[3], corners[2], uv.x), uv.y).xyz;
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
#include "depth.glsl"
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _FogColor;
uniform float _FogIntensity;
// The mist is densest at the first height and ends at the second.
uniform float _FogStartHeight;
uniform float _FogHeight;
// How much of it lies in banks, how many of those there are to a hundred units, and how soft their edges are.
uniform float _FogA;
uniform float _FogFeq;
uniform float _BlurScale;
in vec2 uv;
in vec3 ray;

void main() {
    float depth = SceneDepth(uv);
    vec3 world = CameraPosition + ray * depth;
    float noise = textureLod(_NoiseTex, (world.xz + SceneTime * 0.6) * _FogFeq * 0.01, 0.0).r;
    float banks = mix(1.0, smoothstep(0.55 - _BlurScale, 0.55 + _BlurScale, noise), _FogA);
    float low = clamp((_FogHeight - world.y) / (_FogHeight - _FogStartHeight), 0.0, 1.0);
    float far = clamp(depth / CameraPosition.y - 1.25, 0.0, 1.0);
    vec4 scene = textureLod(_MainTex, uv, 0.0);
    fragmentColor = vec4(mix(scene.rgb, _FogColor.rgb, _FogIntensity * banks * low * far), scene.a);
}
