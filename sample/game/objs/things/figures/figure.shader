// Plays a vertex-animation texture, and lays the figure's shadow on level ground. docs/animation.md explains the values.
// `_Poses` has a row for each frame and two columns for each point, with the high and the low bytes of its position. A
// vertex names its point in u. Where its alpha is 0 it takes the tint `_Color`.
@name Sample/Figure
@default _Speed 1
@default _Blend 1
@default _Color 1 1 1 1
@instance float _AnimStart _AnimEnd _AnimOff _Speed _OldAnimStart _OldAnimEnd _OldAnimOff _Blend _Flash
@instance vec4 _Color

#ifdef VERTEX_STAGE
uniform sampler2D _Poses;
uniform float _FramesPerSecond;
// The positions lie within this distance of the origin along each axis.
uniform float _Reach;

vec3 PointInFrame(int frame) {
    ivec2 texel = ivec2(2 * int(vertexUv.x + 0.5), min(frame, textureSize(_Poses, 0).y - 1));
    vec3 share = (texelFetch(_Poses, texel, 0).rgb * 256.0 + texelFetch(_Poses, texel + ivec2(1, 0), 0).rgb) / 257.0;
    return (share * 2.0 - 1.0) * _Reach;
}

vec3 PointInClip(float start, float end, float offset) {
    float clock = SceneTime * _Speed;
    // A clip begins at a whole number of passes, which rounding must not turn into the end of the pass before.
    float nudge = 4e-7 * (abs(clock) + abs(offset));
    float frame = (end > start ? start + mod(clock + offset + nudge, end - start) : start) * _FramesPerSecond;
    return mix(PointInFrame(int(frame)), PointInFrame(int(frame) + 1), fract(frame));
}

vec3 PosedWorldPosition() {
    vec3 point = PointInClip(_AnimStart, _AnimEnd, _AnimOff);
    if (_Blend < 1.0) point = mix(PointInClip(_OldAnimStart, _OldAnimEnd, _OldAnimOff), point, _Blend);
    return WorldPosition(point);
}
#endif

@pass
@cull off
@vertex
out vec3 position;
flat out vec4 paint;
void main() {
    position = PosedWorldPosition();
    paint = vec4(vertexColor.rgb * mix(_Color.rgb, vec3(1.0), vertexColor.a), _Flash);
    gl_Position = ViewProjection * vec4(position, 1.0);
}

@fragment
#include "lighting.glsl"
in vec3 position;
flat in vec4 paint;
void main() {
    // The faces are flat, so their slope on the screen gives the normal, and the texture need hold none.
    vec3 normal = cross(dFdy(position), dFdx(position));
    fragmentColor = vec4(mix(paint.rgb * Lighting(normal, 1.0), vec3(1.0), paint.a), 1.0);
}

// The shadow is opaque, so that it is no darker where two overlap.
@pass
@vertex
#include "lighting.glsl"
uniform vec4 _ShadowColor;
flat out vec3 color;
void main() {
    vec3 position = PosedWorldPosition();
    position -= LightDirection * (max(position.y, 0.0) / max(LightDirection.y, 0.1));
    color = _ShadowColor.rgb * Lighting(vec3(0.0, 1.0, 0.0), 1.0);
    gl_Position = ViewProjection * vec4(position.x, 0.04, position.z, 1.0);
}

@fragment
flat in vec3 color;
void main() { fragmentColor = vec4(color, 1.0); }
