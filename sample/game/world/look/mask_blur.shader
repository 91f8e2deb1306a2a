@name World/MaskBlur

// The blur runs over the same mask in every frame, and would soon wash it out. So it leaves red as it was rendered,
// and writes a blurred copy of that into green.
uniform sampler2D _MainTex;
uniform float _BlurSize;

vec2 Tap(vec2 place) { return textureLod(_MainTex, place, 0.0).rg; }

vec2 Blurred(vec2 place, vec2 direction) {
    vec2 stride = direction * _BlurSize / TargetSize;
    return Tap(place) * 0.26 + (Tap(place - stride) + Tap(place + stride)) * 0.22 +
           (Tap(place - 2.0 * stride) + Tap(place + 2.0 * stride)) * 0.15;
}

@pass
@fragment
in vec2 uv;
void main() { fragmentColor = vec4(Tap(uv).r, Blurred(uv, vec2(1.0, 0.0)).r, 0.0, 1.0); }

@pass
@fragment
in vec2 uv;
void main() { fragmentColor = vec4(Tap(uv).r, Blurred(uv, vec2(0.0, 1.0)).g, 0.0, 1.0); }
