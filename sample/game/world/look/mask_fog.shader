@name World/MaskFog
@keywords _HEIGHT_FOG_ON
@repeat _NoiseTex

// Clouds over all the land that the fog mask leaves black.

@pass
@vertex
uniform mat4 _CityFrustumCornersRay;
uniform float _BlinkSpd;
out vec2 uv;
out vec3 ray;
flat out float blink;
void main() {
    mat4 corners = transpose(_CityFrustumCornersRay);
    uv = vertexUv;
    ray = mix(mix(corners[0], corners[1], uv.x), mix(corners[3], corners[2], uv.x), uv.y).xyz;
    blink = 0.75 + 0.25 * sin(SceneTime * _BlinkSpd);
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
#include "depth.glsl"
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform sampler2D _FogMaskTex;
uniform mat4 _CityFogCameraMatrix;
// The clouds' hollows, their tops, and the glow of their edge.
uniform vec4 _FogFadeColor;
uniform vec4 _FogUpColor;
uniform vec4 _BlinkColor;
uniform float _sFadePower;
// They thin out between these heights, so that peaks stand above them.
uniform float _sFadeHeight;
uniform float _FogEndHeight;
// The noise repeats after this many units, drifts, and frays the edge.
uniform float _MapUnitSize;
uniform float _NoiseSpeedX;
uniform float _NoiseSpeedY;
uniform float _NoiseAmount;
in vec2 uv;
in vec3 ray;
flat in float blink;

void main() {
    fragmentColor = textureLod(_MainTex, uv, 0.0);
#ifdef _HEIGHT_FOG_ON
    vec3 world = CameraPosition + ray * SceneDepth(uv);
    vec3 cloud = CameraPosition + ray * ((_sFadeHeight - CameraPosition.y) / ray.y);
    // Red is the height of the clouds, and green how much sun they catch.
    vec2 noise = textureLod(_NoiseTex, (cloud.xz + SceneTime * vec2(_NoiseSpeedX, _NoiseSpeedY)) / _MapUnitSize, 0.0).rg;

    vec2 inMask = (_CityFogCameraMatrix * vec4(cloud, 1.0)).xy * 0.5 + 0.5;
    float fogged = 1.0 - textureLod(_FogMaskTex, inMask, 0.0).g;
    float cover = smoothstep(0.3, 0.8, fogged + (noise.r - 0.5) * _NoiseAmount * fogged * (1.0 - fogged) * 4.0);
    float low = 1.0 - smoothstep(_sFadeHeight, _FogEndHeight, world.y);

    vec3 color = mix(_FogFadeColor.rgb, _FogUpColor.rgb, noise.g);
    color = mix(color, _BlinkColor.rgb, (1.0 - cover) * blink * _BlinkColor.a);
    fragmentColor.rgb = mix(fragmentColor.rgb, color, cover * low * _sFadePower);
#endif
}
