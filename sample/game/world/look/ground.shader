@name World/Ground
@keywords _STATIC_SHADOWMAP _STATIC_SHADOWMAP_ON

// The flat ground of one tile, with its coast and both kinds of shadow. A vertex has the colour of the land, and as
// its texture coordinates the elevation (water lies below 0) and the shade of the facets that end in it.

@pass
@vertex
// As many as the StaticShadowManager's _texArrayNum.
const int SLOTS = 49;
uniform vec4 _StaticShadow_Rect;
uniform int _StaticShadow_UnitLength;
uniform float _StaticShadow_FlagArray[SLOTS];
uniform mat4 _StaticShadow_MatrixArray[SLOTS];
uniform mat4 _SSMWorldToLightCameraProject;
uniform float _SSMBaseBias;
uniform float _SSMShadowStrength;

out vec3 landColor;
out float elevation;
out float surf;
out vec3 bakedPlace;
out vec3 livePlace;
flat out float facet;
flat out float bakedSlot;
flat out float liveStrength;

// The slot that holds the baked shadows at a point, or -1.
float BakedSlot(vec2 point) {
    vec2 cell = floor((point - _StaticShadow_Rect.xy) / float(_StaticShadow_UnitLength));
    vec2 block = (_StaticShadow_Rect.zw - _StaticShadow_Rect.xy) / float(_StaticShadow_UnitLength);
    int index = int(cell.y * block.x + cell.x);
    bool inBlock = all(greaterThanEqual(cell, vec2(0.0))) && all(lessThan(cell, block)) && index < SLOTS;
    return inBlock ? _StaticShadow_FlagArray[index] : -1.0;
}

void main() {
    vec4 world = vec4(WorldPosition(vertexPosition), 1.0);
    landColor = vertexColor.rgb;
    elevation = vertexUv.x;
    facet = vertexUv.y;
    surf = 0.010 + 0.005 * sin(SceneTime * 1.3 + (world.x + world.z) * 0.2);
#ifdef _STATIC_SHADOWMAP
    // The object stands in the middle of its tile, so no pixel has to look for the slot.
    bakedSlot = BakedSlot(ObjectToWorld[3].xz);
    bakedPlace = (_StaticShadow_MatrixArray[int(max(bakedSlot, 0.0))] * world).xyz * 0.5 + 0.5;
#endif
    livePlace = (_SSMWorldToLightCameraProject * world).xyz * 0.5 + 0.5;
    livePlace.z -= _SSMBaseBias;
    liveStrength = _SSMShadowStrength;
    gl_Position = ViewProjection * world;
}

@fragment
uniform sampler2DArray _StaticShadow_DepthTexArray;
uniform sampler2D _SSMShadowMapTexture;

in vec3 landColor;
in float elevation;
in float surf;
in vec3 bakedPlace;
in vec3 livePlace;
flat in float facet;
flat in float bakedSlot;
flat in float liveStrength;

const vec3 DEEP_WATER = vec3(0.16, 0.42, 0.62);
const vec3 SHALLOW_WATER = vec3(0.33, 0.72, 0.78);
const vec3 FOAM = vec3(0.90, 0.97, 0.96);
const vec3 SAND = vec3(0.90, 0.83, 0.60);
const vec3 SHADE = vec3(0.50, 0.58, 0.70);

// From 0 to 1 within a pixel or two of the level.
float Above(float level, float sharpness) { return clamp((elevation - level) * sharpness + 0.5, 0.0, 1.0); }

float BakedShadow() {
#ifdef _STATIC_SHADOWMAP
    float depth = textureLod(_StaticShadow_DepthTexArray, vec3(bakedPlace.xy, bakedSlot), 0.0).r;
    return bakedSlot < 0.0 ? 0.0 : smoothstep(0.2, 0.8, bakedPlace.z - depth);
#else
    return 0.0;
#endif
}

float LiveShadow() {
#ifdef _STATIC_SHADOWMAP_ON
    bool inMap = all(lessThan(abs(livePlace - 0.5), vec3(0.5)));
    return inMap && texture(_SSMShadowMapTexture, livePlace.xy).r < livePlace.z ? liveStrength : 0.0;
#else
    return 0.0;
#endif
}

void main() {
    float sharpness = 0.8 / (fwidth(elevation) + 1e-5);
    vec3 color = mix(SHALLOW_WATER, DEEP_WATER, clamp(elevation * -5.0, 0.0, 1.0));
    color = mix(color, FOAM, Above(-surf, sharpness) * 0.8);
    color = mix(color, SAND, Above(0.0, sharpness));
    color = mix(color, landColor, Above(0.03, sharpness));
    fragmentColor = vec4(color * facet * mix(vec3(1.0), SHADE, max(BakedShadow(), LiveShadow())), 1.0);
}
