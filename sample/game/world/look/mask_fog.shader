@name World/MaskFog
@keywords _HEIGHT_FOG_ON
@repeat _NoiseTex

// A level sheet of clouds over all the land that the fog mask leaves black. As in height_fog.shader, the uniforms are
// read in the vertex stage.

@pass
@blend alpha

@vertex
uniform mat4 _CityFrustumCornersRay;
uniform mat4 _CityFogCameraMatrix;
// The clouds' hollows, their tops, and the glow of their edge.
uniform vec4 _FogFadeColor;
uniform vec4 _FogUpColor;
uniform vec4 _BlinkColor;
uniform float _BlinkSpd;
uniform float _sFadePower;
// They lie at the first height and thin out up to the second, so that peaks stand above them.
uniform float _sFadeHeight;
uniform float _FogEndHeight;
// The noise repeats after this many units, drifts, and frays the edge.
uniform float _MapUnitSize;
uniform float _NoiseSpeedX;
uniform float _NoiseSpeedY;
uniform float _NoiseAmount;

// Where a ray meets the sheet, in the noise and in the mask, times its slope: that changes evenly on screen.
out vec4 sheet;
out float slope;
// The inverse of the depth from the stored one, and from the height below the camera how low a point is.
flat out vec4 curves;
flat out vec4 hollow;
flat out vec4 top;
flat out vec4 glow;

void main() {
    mat4 corners = transpose(_CityFrustumCornersRay);
    vec3 ray = mix(mix(corners[0], corners[1], vertexUv.x), mix(corners[3], corners[2], vertexUv.x), vertexUv.y).xyz;
    slope = ray.y;
    vec4 meeting = vec4(CameraPosition * slope + ray * (_sFadeHeight - CameraPosition.y), slope);
    sheet.xy = (meeting.xz + SceneTime * vec2(_NoiseSpeedX, _NoiseSpeedY) * slope) / _MapUnitSize;
    sheet.zw = ((_CityFogCameraMatrix * meeting).xy + slope) * 0.5;

    curves.xy = vec2(2.0 * InverseViewProjection[2].w, InverseViewProjection[3].w - InverseViewProjection[2].w);
    curves.zw = vec2(-1.0, _FogEndHeight - CameraPosition.y) / (_FogEndHeight - _sFadeHeight);
    hollow = vec4(_FogFadeColor.rgb, _NoiseAmount * 4.0);
    top = vec4(_FogUpColor.rgb, _sFadePower);
    glow = vec4(_BlinkColor.rgb, _BlinkColor.a * (0.75 + 0.25 * sin(SceneTime * _BlinkSpd)));
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _NoiseTex;
uniform sampler2D _FogMaskTex;
in vec4 sheet;
in float slope;
flat in vec4 curves;
flat in vec4 hollow;
flat in vec4 top;
flat in vec4 glow;

void main() {
#ifdef _HEIGHT_FOG_ON
    vec4 places = sheet / slope;
    // Red is the height of the clouds, and green how much sun they catch.
    vec2 noise = textureLod(_NoiseTex, places.xy, 0.0).rg;
    float fogged = 1.0 - texture(_FogMaskTex, places.zw).g;
    float cover = smoothstep(0.2, 0.9, fogged + (noise.r - 0.5) * hollow.a * fogged * (1.0 - fogged));

    float stored = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
    float low = clamp(slope / (stored * curves.x + curves.y) * curves.z + curves.w, 0.0, 1.0);
    vec3 color = mix(mix(hollow.rgb, top.rgb, noise.g), glow.rgb, (1.0 - cover) * glow.a);
    fragmentColor = vec4(color, cover * low * top.a);
#else
    fragmentColor = vec4(0.0);
#endif
}
