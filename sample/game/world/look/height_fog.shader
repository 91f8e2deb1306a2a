@name World/HeightFog
@repeat _NoiseTex

// Mist that lies on the ground in drifting banks, and thickens into the distance.
//
// Without a GPU every uniform that a pixel reads is dear. All that the mist depends on changes evenly along a ray, so
// the vertex stage works out its value at the camera and its change with each unit of depth.

@pass
@blend alpha

@vertex
uniform mat4 _FrustumCornersRay;
uniform vec4 _FogColor;
uniform float _FogIntensity;
// The mist is densest at the first height and ends at the second.
uniform float _FogStartHeight;
uniform float _FogHeight;
// How much of it lies in banks, how many of those there are to a hundred units, and how soft their edges are.
uniform float _FogA;
uniform float _FogFeq;
uniform float _BlurScale;

// The place in the noise, how low a point is, and how far.
flat out vec4 atCamera;
out vec4 perDepth;
flat out vec2 depthCurve;
flat out vec2 banks;
flat out vec4 mist;

void main() {
    mat4 corners = transpose(_FrustumCornersRay);
    vec4 ray = mix(mix(corners[0], corners[1], vertexUv.x), mix(corners[3], corners[2], vertexUv.x), vertexUv.y);
    float scale = _FogFeq * 0.01;
    float thickness = _FogHeight - _FogStartHeight;
    atCamera = vec4((CameraPosition.xz + SceneTime * 0.6) * scale, (_FogHeight - CameraPosition.y) / thickness, -1.3);
    perDepth = vec4(ray.xz * scale, -ray.y / thickness, 1.0 / CameraPosition.y);
    depthCurve = vec2(2.0 * InverseViewProjection[2].w, InverseViewProjection[3].w - InverseViewProjection[2].w);
    banks = vec2(_FogA, 0.5 / _BlurScale);
    mist = vec4(_FogColor.rgb, _FogIntensity);
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _NoiseTex;
flat in vec4 atCamera;
in vec4 perDepth;
flat in vec2 depthCurve;
flat in vec2 banks;
flat in vec4 mist;

void main() {
    float stored = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
    vec4 here = atCamera + perDepth / (stored * depthCurve.x + depthCurve.y);
    float bank = (textureLod(_NoiseTex, here.xy, 0.0).r - 0.55) * banks.y + 0.5;
    vec3 density = clamp(vec3(bank, here.zw), 0.0, 1.0);
    fragmentColor = vec4(mist.rgb, mist.a * mix(1.0, density.x, banks.x) * density.y * density.z);
}
